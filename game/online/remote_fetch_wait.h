// How long a start-up waits for the first remote fetch: the time-out test and the share of the wait shown on a
// loading bar. A time-out of 0 (or less) means no wait at all, never a division by zero.
#pragma once

class RemoteFetchWait
{
public:
    // True once more than `timeout` seconds have been waited (strictly).
    static bool IsTimeout(float timeout, double waited);
    // The loading bar: the scene load's progress, held back to the share of the time-out waited so far.
    static float Progress(float sceneProgress, float timeout, double waited);
};
