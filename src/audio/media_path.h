// The media file names of the game are written with the old backslash separator.
#pragma once

#include <string>

namespace audio {

// "data\au.wav" -> "data/au.wav"
inline std::string LocalMediaPath(std::string name) {
    for (char& c : name)
        if (c == '\\') c = '/';
    return name;
}

}  // namespace audio
