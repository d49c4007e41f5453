#pragma once
// The one error type that model and core routines raise to callers that
// handle errors themselves. The numbers keep the meanings other code tests for.

#include <QString>
#include <exception>

namespace vx {

enum ErrorNumber : int {
    ErrInvalidCall = 5,      // invalid procedure call or argument (e.g. unknown key)
    ErrOverflow = 6,
    ErrSubscript = 9,        // subscript out of range
    ErrDivisionByZero = 11,
    ErrTypeMismatch = 13,    // a text that is not a number
    ErrFile = 75,            // path/file access error
    ErrDuplicateKey = 457,   // key already associated with an element of the list
    ErrDatabase = 3021,      // a database read failed (a missing table, column or value)
    ErrCancel = 32755,       // a dialog was cancelled
};

class VxError : public std::exception {
public:
    VxError(int number, QString description)
        : m_number(number), m_description(std::move(description)), m_what(m_description.toUtf8()) {}

    int number() const noexcept { return m_number; }
    const QString& description() const noexcept { return m_description; }
    const char* what() const noexcept override { return m_what.constData(); }

    static VxError subscript() { return {ErrSubscript, QStringLiteral("Subscript out of range")}; }
    static VxError invalidCall() {
        return {ErrInvalidCall, QStringLiteral("Invalid procedure call or argument")};
    }
    static VxError duplicateKey() {
        return {ErrDuplicateKey,
                QStringLiteral("This key is already associated with an element of this collection")};
    }
    static VxError typeMismatch() { return {ErrTypeMismatch, QStringLiteral("Type mismatch")}; }

private:
    int m_number;
    QString m_description;
    QByteArray m_what;
};

} // namespace vx
