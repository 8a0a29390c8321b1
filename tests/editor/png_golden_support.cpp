// The compact PNG pictures and golden comparison of the cab-view tests, built into the editor
// tests as well.
#include "tests/cabview/png_golden_support.cpp"
