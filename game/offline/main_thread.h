// The main-thread check that views use to decide whether they may touch the UI. A replay slice runs on the main
// thread but counts as "not the main thread", so views treat replayed steps exactly like steps of a worker.
#pragma once

#include <thread>

class MainThread
{
public:
    // The calling thread becomes the main thread.
    MainThread() : _id(std::this_thread::get_id()) {}

    bool IsMainThread() const { return std::this_thread::get_id() == _id && _sliceDepth == 0; }

    // Marks the span of a replay slice (nested spans allowed).
    void EnterSlice() { ++_sliceDepth; }
    void LeaveSlice() { --_sliceDepth; }

private:
    std::thread::id _id;
    int _sliceDepth = 0;
};
