#pragma once
// What the start-order probe program, its stand-in support library and the
// test that runs them share.

// The probe program's export that the stand-in support library calls from its
// initialisation entry, that is from inside the application object's
// constructor.
#define START_ORDER_PROBE_ENTRY "StartOrderApplicationConstructing"

// The record the probe program writes beside itself as its last act.
constexpr const char* StartOrderRecordFile = "start-order.txt";
