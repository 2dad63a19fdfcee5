#pragma once
// What the template searches of one reading of the screen share. A reading
// makes some seventy searches, and converting a crop of the snapshot and
// loading a needle bitmap at each one took most of the reading's time, all of
// it on the user-interface thread. While a SearchCacheScope lives on a thread,
// the window and resource variants of the template search on that thread
// (TemplateSearch.h):
// - cut their areas from one 24-bit copy of windowSnapshot, converted at the
//   first search after each snapshot, instead of cropping and converting the
//   snapshot bitmap at every search;
// - take each needle resource converted once for the run (again after the
//   display's depth changes), instead of loading and converting it at every
//   search; FindResourceBitmapInBitmap too.
// The pixels are exactly those of a crop converted by CxImage::CreateFromHBITMAP,
// and outside a scope every search converts afresh as before.
#include <windows.h>

class CxImage;

class SearchCacheScope {
public:
    SearchCacheScope();
    ~SearchCacheScope();
    SearchCacheScope(const SearchCacheScope&) = delete;
    SearchCacheScope& operator=(const SearchCacheScope&) = delete;
};

// Drops this thread's copy of the snapshot's pixels; SnapshotWindow calls it
// whenever it replaces a snapshot.
void ForgetSnapshotPixels();

// Inside a scope: area (both edges included) of windowSnapshot as CropBitmap
// followed by CxImage::CreateFromHBITMAP would give it, black beyond the
// snapshot, and *served true; NULL where the crop would fail. The image
// belongs to this thread's cache and stays as it is until the next cut of the
// same size. Outside a scope, or when the snapshot cannot be served (none, or
// an indexed one), *served is false: the caller then crops as usual.
const CxImage* CutSnapshotPixels(RECT area, bool* served);

// Inside a scope: the needle resource `id` converted as CreateFromHBITMAP
// converts LoadResourceBitmap(id), and *known true; NULL for a resource that
// cannot be loaded. Outside a scope *known is false (and the result NULL).
const CxImage* CachedResourceNeedle(WORD id, bool* known);
