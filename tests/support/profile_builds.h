// The own-host libraries of idyx and adyx with each Linux profile's
// behaviour, and what this build's own profile gives the product libraries.
// The product library carries the build's profile; the other behaviour is a
// test build named after its profile. The Linux i386 profile carries the
// older kernel revisions: idyx takes powers of two only and checks the
// filters before J, adyx spreads and folds back under every flag.
#pragma once

#include "drivers/drivers.h"

namespace waveletops {

namespace testing_support {

#if defined(TOOLBOX_PROFILE_LINUX_I386)
inline constexpr const char* kIdyxLinuxX86_64 = "idyx_linux_x86_64";
inline constexpr const char* kAdyxLinuxX86_64 = "adyx_linux_x86_64";
inline constexpr const char* kIdyxLinuxI386 = "idyx";
inline constexpr const char* kAdyxLinuxI386 = "adyx";
inline constexpr bool kLinuxI386Profile = true;  // every plug-in exports mexVersion
inline constexpr bool kIdyxPowersOfTwoOnly = true;
inline constexpr AdjointRevision kAdyxRevision = AdjointRevision::kSpread;
#else
inline constexpr const char* kIdyxLinuxX86_64 = "idyx";
inline constexpr const char* kAdyxLinuxX86_64 = "adyx";
inline constexpr const char* kIdyxLinuxI386 = "idyx_linux_i386";
inline constexpr const char* kAdyxLinuxI386 = "adyx_linux_i386";
inline constexpr bool kLinuxI386Profile = false;
inline constexpr bool kIdyxPowersOfTwoOnly = false;
inline constexpr AdjointRevision kAdyxRevision = AdjointRevision::kTapLists;
#endif

}  // namespace testing_support

}  // namespace waveletops
