#pragma once
// The allele range of one locus as the fragment view marks it: two x positions in a dye.

class CLocusMarkInfo {
public:
    CLocusMarkInfo() = default;
    CLocusMarkInfo(double minimum, double maximum, unsigned dye)
        : m_minimum(minimum), m_maximum(maximum), m_dye(dye), m_set(1)
    {
    }
    CLocusMarkInfo(const CLocusMarkInfo&) = default;
    // Copies the range and dye and marks this record set.
    CLocusMarkInfo& operator=(const CLocusMarkInfo& other)
    {
        m_minimum = other.m_minimum;
        m_maximum = other.m_maximum;
        m_dye = other.m_dye;
        m_set = 1;
        return *this;
    }
    virtual ~CLocusMarkInfo() = default;

    double GetLocusMarkMin() const { return m_minimum; }
    void SetLocusMarkMin(double value) { m_minimum = value; }
    double GetLocusMarkMax() const { return m_maximum; }
    void SetLocusMarkMax(double value) { m_maximum = value; }
    unsigned GetLocusMarkDye() const { return m_dye; }
    void SetLocusMarkDye(unsigned value) { m_dye = value; }
    int IsLocusMarkSet() const { return m_set; }
    void SetLoucsMark() { m_set = 1; }

private:
    double m_minimum = 0.0;
    double m_maximum = 0.0;
    unsigned m_dye = 0;
    int m_set = 0;
};
