#pragma once
// The program's one clock. Whatever depends on the date or the time (the
// splash's wait, the slideshow, dates written into lists) reads it from
// here, so tests set the time instead of waiting for it.

#include <QDate>
#include <QDateTime>
#include <functional>
#include <utility>

namespace ui {

class Clock {
public:
    using Source = std::function<QDateTime()>;

    Clock() = default;
    explicit Clock(Source source) : source_(std::move(source)) {}

    QDateTime now() const { return source_(); }
    QDate today() const { return now().date(); }

private:
    Source source_ = [] { return QDateTime::currentDateTime(); };
};

} // namespace ui
