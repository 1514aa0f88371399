#pragma once

// Which sanitizer this test binary is built with: GCC says so with macros, clang through
// __has_feature.
#if defined(__SANITIZE_ADDRESS__)
 #define OV_TEST_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
 #if __has_feature(address_sanitizer)
  #define OV_TEST_ADDRESS_SANITIZER 1
 #endif
#endif

#if defined(__SANITIZE_THREAD__)
 #define OV_TEST_THREAD_SANITIZER 1
#elif defined(__has_feature)
 #if __has_feature(thread_sanitizer)
  #define OV_TEST_THREAD_SANITIZER 1
 #endif
#endif

#if defined(OV_TEST_ADDRESS_SANITIZER) || defined(OV_TEST_THREAD_SANITIZER)
 #define OV_TEST_SANITIZED 1
#endif
