#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "core/chat/colour.h"

namespace nalvo {

/// How far apart two colours are to the eye: the contrast ratio of their luminances, from 1
/// (the same) to 21 (black on white).
double contrastRatio(Colour a, Colour b);

/// The least contrast a coloured nick or mark keeps on its background.
inline constexpr double kReadableContrast = 3.0;

/// The mIRC colour number (0 to 15) nearest to a colour.
int nearestMircColour(Colour colour);

/// The mIRC colour numbers of a comma-separated list that read well on `background`. A system
/// colour background is not known here: then every number of the list is kept.
std::vector<int> readablePalette(std::string_view numbers, Colour background);

/// A colour for a nick, the same for the same name on every run, from the palette; none when
/// the palette is empty. Case is ignored, so a nick keeps its colour when it changes case.
std::optional<int> nickColour(std::string_view nick, const std::vector<int>& palette);

}  // namespace nalvo
