#pragma once
// One day of a store's opening hours, in minutes after midnight of that day.
struct StoreHours {
    enum class Kind {
        Unknown, // no hours text named the day
        Closed,
        Open,
    };
    Kind kind = Kind::Unknown;
    int openMinutes = 0;
    int closeMinutes = 0;

    bool operator==(const StoreHours&) const = default;
};
