#pragma once
// A distribution function of a non-negative quantity, tabulated at equal
// steps from 0 and read between the steps by cubic interpolation through the
// four nearest values. Past the last step it is 1.

#include <vector>

namespace maketables {

class GridCdf {
public:
    GridCdf() = default;
    GridCdf(double step, std::vector<double> values);

    double operator()(double x) const;
    double step() const { return m_step; }
    double last() const { return m_step * static_cast<double>(m_values.size() - 1); }

private:
    double m_step = 1.0;
    std::vector<double> m_values;
};

} // namespace maketables
