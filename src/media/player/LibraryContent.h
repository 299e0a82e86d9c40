#pragma once

#include "media/player/MediaContent.h"

#include <optional>

class QObject;

namespace folivo::library {
class ContentViewModel;
}

namespace folivo {

// The values a player takes from a library content: its record, its chapter's folder and its book's directory
// and colour. Marking it used goes through the view model, once, while the view model lives.
MediaContent MediaContentOf(library::ContentViewModel* viewModel);
// Nothing when the object is not a content view model.
std::optional<MediaContent> MediaContentOf(QObject* viewModel);

}  // namespace folivo
