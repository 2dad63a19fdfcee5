#pragma once
// Opening a web page in the default browser: the about box's links and the
// Rooms menu. Tests route it elsewhere (app/TestSeams.h) so that no browser
// starts.
using PageOpener = void (*)(const char* address);

void OpenPage(const char* address);
