/*
 * Keeps two shared-memory frame buffers for the compositor and tracks which of them the compositor
 * holds. Free makes buffers lazily at the current size, Committed marks one as held and widens the
 * stale area of the other, and the release event clears the held mark and calls the owner's
 * callback. Clear and the destructor unmap and destroy both.
 */
#include "clock/platform/wayland/shm_buffers.h"

#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>

namespace tikloom {

namespace {

constexpr int kBytesPerPixel = 4;

} // namespace

ShmBuffers::ShmBuffers(wl_shm* shm, std::function<void()> released)
    : shm_(shm), released_(std::move(released)) {
    // Released is static and gets only the Buffer, so each Buffer points back here to reach
    // released_.
    for (Buffer& buffer : buffers_)
        buffer.Owner = this;
}

ShmBuffers::~ShmBuffers() {
    Clear();
}

ShmBuffers::Buffer* ShmBuffers::Free(QSize size) {
    if (size.isEmpty())
        return nullptr;
    // A size change drops both buffers, held or not; the next two calls make them anew at the new
    // size.
    if (size != size_) {
        Clear();
        size_ = size;
    }
    // The first buffer the compositor does not hold wins; a held buffer is never handed out for
    // writing.
    for (Buffer& buffer : buffers_) {
        if (buffer.Busy)
            continue;
        if (buffer.Handle == nullptr && !Make(buffer))
            return nullptr;
        return &buffer;
    }
    return nullptr;
}

void ShmBuffers::Committed(Buffer& buffer, const QRect& damage) {
    // The committed buffer now matches the latest picture, so it is stale nowhere. The other one
    // missed this change, so `damage` is added to its stale area.
    buffer.Busy = true;
    buffer.Stale = QRect();
    for (Buffer& other : buffers_) {
        if (&other != &buffer)
            other.Stale |= damage;
    }
}

void ShmBuffers::Clear() {
    for (Buffer& buffer : buffers_)
        Drop(buffer);
    size_ = QSize();
}

// The memory lives in an anonymous file, which the compositor maps too.
bool ShmBuffers::Make(Buffer& buffer) const {
    const int stride = size_.width() * kBytesPerPixel;
    // Computed in size_t so width times height cannot overflow int; a side of 200 gives a stride
    // of 800 and 160000 bytes.
    const size_t bytes = static_cast<size_t>(stride) * static_cast<size_t>(size_.height());
    const int fd = memfd_create("tikloom-frame", MFD_CLOEXEC);
    if (fd < 0)
        return false;
    void* memory = MAP_FAILED;
    // The file needs its size before it can be mapped; if either step fails, the descriptor is
    // closed and no buffer is made.
    if (ftruncate(fd, static_cast<off_t>(bytes)) == 0)
        memory = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    if (memory == MAP_FAILED) {
        close(fd);
        return false;
    }
    wl_shm_pool* pool = wl_shm_create_pool(shm_, fd, static_cast<int32_t>(bytes));
    // Premultiplied, and in the byte order of QImage's ARGB32 on a
    // little-endian machine.
    buffer.Handle = wl_shm_pool_create_buffer(pool, 0, size_.width(), size_.height(), stride,
                                              WL_SHM_FORMAT_ARGB8888);
    wl_shm_pool_destroy(pool); // the buffer keeps the memory
    close(fd);
    static constexpr wl_buffer_listener kListener{Released};
    wl_buffer_add_listener(buffer.Handle, &kListener, &buffer);
    buffer.Pixels = static_cast<uint32_t*>(memory);
    buffer.Bytes = bytes;
    buffer.Busy = false;
    // A new buffer holds no picture yet, so the whole of it must be written before its first
    // commit.
    buffer.Stale = QRect(QPoint(0, 0), size_); // nothing in it yet
    return true;
}

void ShmBuffers::Released(void* data, wl_buffer*) {
    auto* buffer = static_cast<Buffer*>(data);
    buffer->Busy = false;
    // The callback runs only when one was given; the buffer is writable again either way.
    if (buffer->Owner->released_)
        buffer->Owner->released_();
}

// A buffer the compositor still holds may go: what it shows stays its own.
void ShmBuffers::Drop(Buffer& buffer) {
    if (buffer.Handle != nullptr)
        wl_buffer_destroy(buffer.Handle);
    if (buffer.Pixels != nullptr)
        munmap(buffer.Pixels, buffer.Bytes);
    buffer.Handle = nullptr;
    buffer.Pixels = nullptr;
    buffer.Bytes = 0;
    buffer.Busy = false;
    buffer.Stale = QRect();
}

} // namespace tikloom
