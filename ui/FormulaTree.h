#pragma once
// The parsed form of a formula, shared by the parser and the evaluator.

#include "ui/Formula.h"

namespace ui {

enum class Op : unsigned char {
    Num,
    Str,
    Ref,
    Range,
    Neg,
    Add,
    Sub,
    Mul,
    Div,
    Eq,
    Ne,
    Lt,
    Gt,
    Le,
    Ge,
    Call
};
enum class Fn : unsigned char { None, Sum, Round, Pi, If };

struct Formula::Ref {
    int col1 = 0, row1 = 0, col2 = 0, row2 = 0;
    bool same1 = false, same2 = false; // "#" rows
};

struct Formula::Node {
    Op op = Op::Num;
    Fn fn = Fn::None;
    double num = 0.0;
    QString str;
    int a = -1, b = -1; // operands
    int ref = -1;       // into refs_
    int argFirst = 0, argCount = 0;
};

} // namespace ui
