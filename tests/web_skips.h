#pragma once
// What the browser build's C library cannot give (its files live in node's or the page's file
// system, in one thread of one process): a file-size limit standing for a full disk, threads,
// locks between processes, child processes, the TZ variable, and GoogleTest's capture of the standard streams.
// The tests of those behaviours run on the desktop only.
#include <gtest/gtest.h>

#ifdef __EMSCRIPTEN__
#define SKIP_ON_WEB(what) GTEST_SKIP() << "the web build has no " what
#else
#define SKIP_ON_WEB(what) static_cast<void>(0)
#endif
