// Pages laid out by the printer model drawn into a PDF document: text in
// DejaVu Sans Mono (found through fontconfig) converted from CP866, each
// character fitted to its cell, downloaded characters drawn dot by dot from
// their bitmaps. The only place that knows the drawing library.
#pragma once
#include <string>

#include "platform/escp.h"

// The PDF of `job` on sheets of `paper` into `pdf`. When the lines of a page
// are longer or more than the sheet holds, every page of the job is scaled
// down alike so that nothing is cut. False with a reason (UTF-8) when the
// font cannot be found or the document cannot be made.
bool RenderPdf(const EscpJob& job, PaperSize paper, const std::string& title, std::string& pdf,
               std::string& error);
