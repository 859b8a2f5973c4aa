#pragma once
// Dates of the logs are written in the order of the time locale; tests that compare them run in
// the C locale's month/day/year and put the caller's locale back afterwards.
#include <cstdlib>
#include <optional>
#include <string>

namespace sysmastertest {

class CTimeLocale {
public:
    CTimeLocale()
    {
        if (const char* locale = std::getenv("LC_ALL")) {
            saved_ = locale;
        }
        setenv("LC_ALL", "C", 1);
    }
    ~CTimeLocale()
    {
        if (saved_) {
            setenv("LC_ALL", saved_->c_str(), 1);
        } else {
            unsetenv("LC_ALL");
        }
    }
    CTimeLocale(const CTimeLocale&) = delete;
    CTimeLocale& operator=(const CTimeLocale&) = delete;

private:
    std::optional<std::string> saved_;
};

} // namespace sysmastertest
