/*
 * Holds the one resource id that the reader sample's Reader.h includes through "..".
 */
#pragma once
#define IDC_SAMPLE 100
