// SPDX-License-Identifier: GPL-3.0-or-later
// ZELLOMIR_PLAIN_ALLOCATION is defined in AddressSanitizer builds, where our own
// allocators step aside for the plain ones, so that the sanitizer sees every block.
#pragma once

#if defined(__SANITIZE_ADDRESS__)
#define ZELLOMIR_PLAIN_ALLOCATION 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ZELLOMIR_PLAIN_ALLOCATION 1
#endif
#endif
