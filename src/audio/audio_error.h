// The error the sound components raise, carrying the component's own message text.
#pragma once

#include <stdexcept>
#include <string>

namespace audio {

class AudioError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// A media player could not open or play its file; what() is the player's error text and
// FileName() the file it was opened for.
class MediaError : public AudioError {
  public:
    MediaError(const std::string& message, std::string fileName)
        : AudioError(message), fileName_(std::move(fileName)) {}
    const std::string& FileName() const { return fileName_; }

  private:
    std::string fileName_;
};

}  // namespace audio
