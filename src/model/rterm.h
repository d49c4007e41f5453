#pragma once
#include "model/keyedlist.h"

#include <QString>
#include <memory>

namespace vx {

// One term of a regression model: "0" the constant, else the comma-separated
// study-factor numbers multiplied in it ("1,3", "2,2").
class Rterm {
public:
    QString sTerm;
    float fBeta = 0.0f;
    float fValue = 0.0f; // held value, FreeFactorValue or NoFactorValue
};

// The terms of a study's regression model. Unlike the model's other lists, a
// copy holds copies of the terms, so a copied study never shares a term with
// its original.
class RtermList : public KeyedList<Rterm> {
public:
    RtermList() = default;
    RtermList(const RtermList& other) : KeyedList<Rterm>() { append(other); }
    RtermList& operator=(const RtermList& other) {
        if (this != &other) {
            clear();
            append(other);
        }
        return *this;
    }
    RtermList(RtermList&&) = default;
    RtermList& operator=(RtermList&&) = default;

private:
    void append(const RtermList& other) {
        for (int i = 1; i <= other.count(); ++i)
            add(std::make_shared<Rterm>(*other.item(i)), other.keyAt(i));
    }
};

} // namespace vx
