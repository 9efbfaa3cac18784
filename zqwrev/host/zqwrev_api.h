// ZQWREV_API marks what the module exports; everything else stays inside the library.
#pragma once

#if defined(_WIN32)
#if defined(ZQWREV_BUILDING)
#define ZQWREV_API __declspec(dllexport)
#else
#define ZQWREV_API __declspec(dllimport)
#endif
#elif defined(__GNUC__)
#define ZQWREV_API __attribute__((visibility("default")))
#else
#define ZQWREV_API
#endif

// The host's libraries export their interface the same way.
#if defined(__GNUC__) && !defined(_WIN32)
#define ZQWHOST_API __attribute__((visibility("default")))
#else
#define ZQWHOST_API
#endif
