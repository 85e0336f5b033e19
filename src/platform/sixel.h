// Pictures on terminals that take sixel graphics: the canvas as a sixel
// image, and the terminal's answer to the primary device attributes request,
// which names sixel graphics as parameter 4.
#pragma once
#include <optional>
#include <string>

#include "platform/canvas.h"

// The primary device attributes request (CSI c).
inline constexpr const char* kDeviceAttributesRequest = "\033[c";

// The canvas as one sixel image at the cursor: DCS q, the raster size, the
// 16 palette colours, the bands of six rows colour by colour with runs
// compressed, ST.
std::string SixelImage(const Canvas& canvas);

// Looks in the bytes the terminal sent for the answer CSI ? Ps ; ... c and
// takes it out: true when one of its parameters is 4, false when none is;
// nullopt while no whole answer has arrived (the bytes are left as they were).
std::optional<bool> TakeDeviceAttributes(std::string& input);
