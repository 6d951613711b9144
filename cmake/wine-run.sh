#!/usr/bin/env bash
# CTest's launcher for the cross-built programs. The test script prepares
# WINEPREFIX and DISPLAY; this only runs the program and passes its exit code.
export WINEDEBUG=${WINEDEBUG:--all}
exec wine "$@"
