#pragma once
// Pictures for the compositor in shared memory: two buffers of one size, so
// one can be written while the compositor holds the other. A buffer the
// compositor holds (from its commit until its release event) is never
// written; each buffer knows which part of it is older than what was last
// committed, so that only that part and the new change are written into it.
// The pixels are premultiplied ARGB32, as the clock draws them.

#include <QRect>
#include <QSize>
#include <array>
#include <cstdint>
#include <functional>

struct wl_buffer;
struct wl_shm;

namespace tikloom {

class ShmBuffers {
public:
    struct Buffer {
        wl_buffer* Handle = nullptr;
        uint32_t* Pixels = nullptr;
        size_t Bytes = 0;
        bool Busy = false; // the compositor holds it
        QRect Stale;       // changed in a later commit than this buffer's own
        ShmBuffers* Owner = nullptr;
    };

    // released: called when a buffer comes back from the compositor.
    ShmBuffers(wl_shm* shm, std::function<void()> released);
    ~ShmBuffers();
    ShmBuffers(const ShmBuffers&) = delete;
    ShmBuffers& operator=(const ShmBuffers&) = delete;

    // A buffer of that size that the compositor does not hold, made when
    // needed (a new size replaces both); null when both are held or no
    // memory could be had. A new buffer is stale all over.
    Buffer* Free(QSize size);
    // The buffer goes to the compositor with `damage` changed: it is held
    // until released, and the other one is stale there too.
    void Committed(Buffer& buffer, const QRect& damage);
    // Frees both (a hidden clock keeps no pictures).
    void Clear();

private:
    static void Released(void* data, wl_buffer* handle);
    bool Make(Buffer& buffer) const;
    static void Drop(Buffer& buffer);

    wl_shm* shm_;
    std::function<void()> released_;
    QSize size_;
    std::array<Buffer, 2> buffers_{};
};

} // namespace tikloom
