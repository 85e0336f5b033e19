// Saving a canvas as a PNG image (8-bit colour map of the 16 colours).
#pragma once
#include <filesystem>
#include <string>

#include "platform/canvas.h"

// Writes the picture to `path`, replacing a file of that name. On failure
// returns false with the reason in `error`.
bool WritePng(const Canvas& canvas, const std::filesystem::path& path, std::string& error);
