#pragma once

// Timing shared by the benchmarks.

#include <QElapsedTimer>

#include <algorithm>
#include <functional>
#include <vector>

// The median of several runs of the work, in milliseconds.
inline double medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int r = 0; r < runs; ++r) {
        QElapsedTimer t;
        t.start();
        work();
        times.push_back(double(t.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}
