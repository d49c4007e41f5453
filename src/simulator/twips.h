#pragma once
// The windows' measures were drawn in twips: 15 to a pixel at 96 dots per inch.

namespace mockmill {

constexpr int tw(int twips) {
    return (twips + 7) / 15;
}

} // namespace mockmill
