#pragma once
// The left panel's width when it opens, and the width below which it
// counts as hidden (at exactly this width it is neither open nor hidden).

namespace lrv {

inline constexpr int kLeftPanelWidth = 270;
inline constexpr int kHiddenPanelLimit = 18;

}  // namespace lrv
