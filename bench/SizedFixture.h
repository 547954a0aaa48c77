#pragma once

#include <memory>

// The fixture of the size last asked for, kept for every run of a benchmark at that size: its
// repetitions and the runs that settle the iteration count share it, as filling a store of
// 100,000 tasks takes a while. Made again when another size is asked for; released before the
// application goes.
template <typename Fixture>
class SizedFixture {
public:
    Fixture &of(int size)
    {
        if (!fixture_ || size_ != size) {
            fixture_.reset();
            fixture_ = std::make_unique<Fixture>(size);
            size_ = size;
        }
        return *fixture_;
    }
    void release() { fixture_.reset(); }

private:
    std::unique_ptr<Fixture> fixture_;
    int size_ = -1;
};
