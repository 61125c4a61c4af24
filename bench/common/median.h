#ifndef MEDIAN_H
#define MEDIAN_H

#include <algorithm>

// The middle value of a run's figures, the mean of the two middle ones for an
// even count; 0 for none. Any container of numbers with random access.
template <typename Values>
double median(Values values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const auto n = values.size();
    return n % 2 ? double(values[n / 2]) : (double(values[n / 2 - 1]) + double(values[n / 2])) / 2;
}

#endif // MEDIAN_H
