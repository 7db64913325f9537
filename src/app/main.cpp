/*
 * Hands the command line to runApp and returns its status.
 */
#include "app/app.h"

int main(int argc, char** argv) { return bb::runApp(argc, argv); }
