#pragma once
// A scene builder that lays out every bubble look in a labelled grid, for
// checking the art by eye (and by screenshot).

/// Creates the gallery's camera, lookups and one bubble per look in the
/// current scene. Call from a scene builder.
void BuildArtGallery();
