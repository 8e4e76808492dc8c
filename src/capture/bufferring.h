#pragma once

#include <QtGlobal>

#include <mutex>
#include <span>
#include <vector>

// The ring of capture buffers: the capture thread fills them in turn, the UI thread takes
// each filled one, reads it and gives it back. A buffer goes free -> filling -> ready ->
// in use -> free, and is never written while in use. When the UI falls behind and no
// buffer is free, the oldest ready one is refilled: the oldest sound is dropped and the
// ring never grows. Nothing is allocated after reset().
class BufferRing
{
public:
    // Makes `count` buffers of `bytes` bytes each (rounded down to whole samples), all
    // free. Only while no writer runs.
    void reset(int count, int bytes);
    int count() const { return int(buffers_.size()); }

    // Capture thread: copies `size` bytes in, buffer after buffer. True when a buffer was
    // filled that the UI has not yet been told of (the caller then notifies it once).
    bool write(const char *data, qsizetype size);

    // UI thread: the oldest filled buffer, now in use; -1 when none is ready.
    int take();
    // UI thread: the samples of buffer `index`, valid until it is given back.
    std::span<const qint16> samples(int index) const;
    // UI thread: buffer `index` may be filled again.
    void giveBack(int index);

    // Buffers refilled before the UI took them, and bytes thrown away because every
    // buffer was in use or waiting; since reset().
    qint64 droppedBuffers() const;
    qint64 droppedBytes() const;

private:
    enum class State { Free, Filling, Ready, InUse };

    int acquireForFilling();

    // All below are guarded by mutex_; the samples of a buffer in use are read without it,
    // which is safe because the writer never touches a buffer in that state.
    mutable std::mutex mutex_;
    std::vector<std::vector<qint16>> buffers_;
    std::vector<State> states_;
    std::vector<int> free_;  // a stack, capacity count
    std::vector<int> ready_; // a circular queue of count slots, oldest at readyHead_
    int readyHead_ = 0;
    int readySize_ = 0;
    int filling_ = -1;
    qsizetype filled_ = 0;   // bytes in the buffer being filled
    bool told_ = false;      // the UI knows of the ready buffers
    qint64 droppedBuffers_ = 0;
    qint64 droppedBytes_ = 0;
};
