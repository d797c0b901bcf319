#pragma once
// The simulator library; its units are added beside this file.
inline constexpr const char* ZybSimVersion = "2.0.2";
