// What the screen shows, as 32-bit pictures the driver can compare.
#pragma once

#include <windows.h>

#include <functional>
#include <vector>

namespace e2e {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<DWORD> pixels;  // 0x00RRGGBB, top row first
};

// A 32-bit memory bitmap of the given size; `paint` draws into it.
Image paintImage(int width, int height, const std::function<void(HDC)>& paint);
// What a window's client area shows on the screen.
Image screenImage(HWND window);
// The number of pixels in which two pictures of one size differ; -1 when
// their sizes differ or they are empty.
int differingPixels(const Image& a, const Image& b);
// Waits until a window's picture on the screen has stopped changing: the
// window system draws a window some time after it is shown or changed.
bool waitUntilDrawn(HWND window, DWORD timeoutMs = 5000);

}  // namespace e2e
