#pragma once
// Reading the font configuration (fontconfig's set-up files and font
// caches) is the largest single step before the first window can be laid
// out. A FontWarmUp reads it on another thread from the moment it is made,
// while the program loads its display connection; the toolkit finds it
// ready when it first needs a font. finish() waits for the read; the
// destructor too, so no read outlives the object.

#include <thread>

namespace vx {

class FontWarmUp {
public:
    FontWarmUp();
    ~FontWarmUp();
    FontWarmUp(const FontWarmUp&) = delete;
    FontWarmUp& operator=(const FontWarmUp&) = delete;

    void finish();

private:
    std::thread m_reader;
};

} // namespace vx
