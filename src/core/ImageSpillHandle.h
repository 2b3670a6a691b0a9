#pragma once

// The owner of one spill frame file: the file that holds the pixel plane of spill-managed images.
// Spill-managed images and their copies share a handle; the spill store makes them. ImageData
// reloads its pixels through read_back and never touches the file itself.

namespace quorlane {

struct ImageData;

class ImageSpillHandle {
public:
    virtual ~ImageSpillHandle() = default;

    // Reads the file into `target`, a freshly made image with empty planes. On success the
    // target's width, height, channels and depth are set and the plane of that depth holds the
    // pixels; on failure the planes stay empty (the handle logs why). Reads of one file must not
    // overlap; the handle serialises them. May throw; the caller then gives up the reload.
    virtual void read_back(ImageData& target) = 0;

protected:
    ImageSpillHandle() = default;
    ImageSpillHandle(const ImageSpillHandle&) = delete;
    ImageSpillHandle& operator=(const ImageSpillHandle&) = delete;
};

}  // namespace quorlane
