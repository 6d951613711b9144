#include "app/SaverApp.h"
#include "framework/WinApp.h"

// The one application object of the process.
static CSaverApp theApp;

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) { return AfxWinMain(); }
