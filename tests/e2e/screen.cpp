/*
 * Copies what a window shows into memory and compares the copies to tell when it has stopped
 * changing. paintImage does the bitmap work and hands back plain pixels, screenImage gives it a
 * paint step that copies from the screen, and waitUntilDrawn takes such pictures in turn and
 * compares them with differingPixels.
 */
#include "screen.h"

#include "find.h"

namespace e2e {

Image paintImage(int width, int height, const std::function<void(HDC)>& paint) {
    Image image;
    BITMAPINFO format = {};
    format.bmiHeader.biSize = sizeof format.bmiHeader;
    format.bmiHeader.biWidth = width;
    // A negative height makes the rows run from the top down, the order Image promises.
    format.bmiHeader.biHeight = -height;
    format.bmiHeader.biPlanes = 1;
    format.bmiHeader.biBitCount = 32;
    format.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    HDC memory = CreateCompatibleDC(nullptr);
    HBITMAP bitmap = CreateDIBSection(memory, &format, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (memory != nullptr && bitmap != nullptr) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        paint(memory);
        // GDI may still hold drawing calls back; they must reach the bitmap before its bits are
        // read directly.
        GdiFlush();
        const DWORD* first = static_cast<const DWORD*>(bits);
        image.width = width;
        image.height = height;
        image.pixels.assign(first, first + width * height);
        // The top byte of such a pixel has no defined value, so it is cleared or equal colours
        // could compare as different.
        for (DWORD& pixel : image.pixels) pixel &= 0xFFFFFF;
        // A bitmap cannot be deleted while it is selected into a DC.
        SelectObject(memory, previous);
    }
    if (bitmap != nullptr) DeleteObject(bitmap);
    if (memory != nullptr) DeleteDC(memory);
    return image;
}

Image screenImage(HWND window) {
    RECT client = {};
    GetClientRect(window, &client);
    POINT origin = {0, 0};
    ClientToScreen(window, &origin);
    return paintImage(client.right, client.bottom, [&](HDC memory) {
        HDC screen = GetDC(nullptr);
        BitBlt(memory, 0, 0, client.right, client.bottom, screen, origin.x, origin.y, SRCCOPY);
        ReleaseDC(nullptr, screen);
    });
}

int differingPixels(const Image& a, const Image& b) {
    if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) return -1;
    int count = 0;
    for (size_t i = 0; i < a.pixels.size(); ++i) count += a.pixels[i] != b.pixels[i];
    return count;
}

bool waitUntilDrawn(HWND window, DWORD timeoutMs) {
    // Still for a quarter of a second: longer than drawing takes between two
    // of its steps, shorter than a caret's blink.
    const DWORD STILL_MS = 250;
    Image last = screenImage(window);
    DWORD stillSince = GetTickCount();
    return waitUntil(
        [&] {
            Image now = screenImage(window);
            // The -1 for changed sizes or empty pictures counts as a change too and starts the
            // quiet time again.
            if (differingPixels(now, last) != 0) {
                last = std::move(now);
                stillSince = GetTickCount();
            }
            return GetTickCount() - stillSince >= STILL_MS;
        },
        timeoutMs);
}

}  // namespace e2e
