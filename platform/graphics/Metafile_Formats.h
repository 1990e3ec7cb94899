#pragma once
// Private to the metafile sources: the two file forms of a metafile. The pictures are
// Width x Height pixels at 96 pixels per inch.

#include "platform/graphics/MetafileData.h"
#include "platform/graphics/Graphic.h"

namespace metafile_detail {

TBytes EncodeEmf(const TMetafileData& d, int width, int height);
TBytes EncodeWmf(const TMetafileData& d, int width, int height);
bool IsEmf(const TBytes& b);
bool IsWmf(const TBytes& b);  // placeable or plain
// Both raise EInvalidGraphic for a bad header or a record past the end; unknown records are
// skipped.
void DecodeEmf(const TBytes& b, TMetafileData& d, int& width, int& height);
void DecodeWmf(const TBytes& b, TMetafileData& d, int& width, int& height);

}  // namespace metafile_detail
