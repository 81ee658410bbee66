#pragma once
// The errors of the model. Each carries the exact message the user sees in the error report.

#include <stdexcept>
#include <string>

namespace velmo {

class EVelmoError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// "Stream read error": a reader ran past the end of its stream.
class EReadError : public EVelmoError {
public:
    EReadError() : EVelmoError("Stream read error") {}
};

// "'%s' is not a valid integer value".
class EConvertError : public EVelmoError {
public:
    explicit EConvertError(const std::string& text) : EVelmoError("'" + text + "' is not a valid integer value") {}
};

// "List index out of bounds (%d)".
class EListError : public EVelmoError {
public:
    explicit EListError(long long index) : EVelmoError("List index out of bounds (" + std::to_string(index) + ")") {}
};

// "Invalid variant type conversion": a code list read at a position it does not have.
class EVariantError : public EVelmoError {
public:
    EVariantError() : EVelmoError("Invalid variant type conversion") {}
};

// A table of texts that stores no cells (a count of 0 or below) yet claims more rows or columns
// than such a table may have: nothing is short, the table itself is malformed.
class ETableError : public EVelmoError {
public:
    ETableError(long long columns, long long rows, long long limit)
        : EVelmoError("Table of texts with " + std::to_string(columns) + " columns and " + std::to_string(rows) +
                      " rows: a table without cells may have at most " + std::to_string(limit) + " rows or columns")
    {}
};

// A file that cannot be opened or created.
class EFOpenError : public EVelmoError {
public:
    explicit EFOpenError(const std::string& path, const std::string& reason)
        : EVelmoError("Cannot open file \"" + path + "\". " + reason)
    {}
};

} // namespace velmo
