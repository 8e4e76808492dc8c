/*
 * Moves each buffer between the free_ stack and the ready_ queue under one mutex. write fills the
 * buffer popped from free_, or else the oldest ready one, and queues it as ready once full. take
 * hands the oldest ready buffer to the reader, which returns it through giveBack. reset must come
 * first, since it sizes every vector and gives the queue its modulus.
 */
#include "capture/bufferring.h"

#include <algorithm>
#include <cstring>

void BufferRing::reset(int count, int bytes)
{
    std::lock_guard lock(mutex_);
    count = std::max(count, 0);
    const size_t samples = size_t(std::max(bytes, 0) / 2);
    buffers_.assign(size_t(count), std::vector<qint16>(samples, 0));
    states_.assign(size_t(count), State::Free);
    free_.clear();
    free_.reserve(size_t(count));
    for (int i = count - 1; i >= 0; --i)
        free_.push_back(i); // buffer 0 is filled first
    ready_.assign(size_t(count), -1);
    readyHead_ = readySize_ = 0;
    filling_ = -1;
    filled_ = 0;
    told_ = false;
    droppedBuffers_ = droppedBytes_ = 0;
}

// Runs only inside write with the mutex held. A ready buffer taken here skips the reader and
// counts as one dropped buffer.
int BufferRing::acquireForFilling()
{
    if (!free_.empty()) {
        const int i = free_.back();
        free_.pop_back();
        return i;
    }
    if (readySize_ > 0) {
        const int i = ready_[size_t(readyHead_)];
        readyHead_ = (readyHead_ + 1) % count();
        --readySize_;
        ++droppedBuffers_;
        return i;
    }
    return -1;
}

bool BufferRing::write(const char *data, qsizetype size)
{
    std::lock_guard lock(mutex_);
    bool tell = false;
    while (size > 0) {
        if (filling_ < 0) {
            filling_ = acquireForFilling();
            filled_ = 0;
            if (filling_ < 0) {
                droppedBytes_ += size;
                break;
            }
            states_[size_t(filling_)] = State::Filling;
        }
        std::vector<qint16> &buffer = buffers_[size_t(filling_)];
        // A buffer of n samples holds 2n bytes. After reset(5, 10240) each buffer has 5120
        // samples, so a fresh one has 10240 bytes of room.
        const qsizetype room = qsizetype(buffer.size()) * 2 - filled_;
        if (room <= 0) { // a ring of empty buffers holds nothing
            droppedBytes_ += size;
            states_[size_t(filling_)] = State::Free;
            free_.push_back(filling_);
            filling_ = -1;
            break;
        }
        const qsizetype n = std::min(room, size);
        std::memcpy(reinterpret_cast<char *>(buffer.data()) + filled_, data, size_t(n));
        filled_ += n;
        data += n;
        size -= n;
        // A write of 15000 bytes into empty 10240-byte buffers fills one, queues it and starts the
        // next one with 4760 bytes.
        if (filled_ == qsizetype(buffer.size()) * 2) {
            states_[size_t(filling_)] = State::Ready;
            ready_[size_t((readyHead_ + readySize_) % count())] = filling_;
            ++readySize_;
            filling_ = -1;
            // told_ is cleared only when take finds the queue empty, so write asks for one
            // notification per draining, not one per buffer.
            if (!told_)
                tell = told_ = true;
        }
    }
    return tell;
}

int BufferRing::take()
{
    std::lock_guard lock(mutex_);
    if (readySize_ == 0) {
        told_ = false;
        return -1;
    }
    const int i = ready_[size_t(readyHead_)];
    readyHead_ = (readyHead_ + 1) % count();
    --readySize_;
    states_[size_t(i)] = State::InUse;
    return i;
}

std::span<const qint16> BufferRing::samples(int index) const
{
    // Reads buffers_ without the lock; its size changes only in reset.
    if (index < 0 || index >= count())
        return {};
    return buffers_[size_t(index)];
}

void BufferRing::giveBack(int index)
{
    std::lock_guard lock(mutex_);
    // Only an in-use buffer is accepted, so a second giveBack of the same index cannot push it
    // twice onto free_.
    if (index < 0 || index >= count() || states_[size_t(index)] != State::InUse)
        return;
    states_[size_t(index)] = State::Free;
    free_.push_back(index);
}

qint64 BufferRing::droppedBuffers() const
{
    std::lock_guard lock(mutex_);
    return droppedBuffers_;
}

qint64 BufferRing::droppedBytes() const
{
    std::lock_guard lock(mutex_);
    return droppedBytes_;
}
