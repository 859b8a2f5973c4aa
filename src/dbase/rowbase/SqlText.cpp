#include "dbase/rowbase/SqlText.h"

SqlText& SqlText::operator+=(std::string_view sql)
{
    text_ += sql;
    boundText_ += sql;
    return *this;
}

SqlText& SqlText::operator+=(const SqlText& other)
{
    text_ += other.text_;
    textParameters_.insert(textParameters_.end(), other.textParameters_.begin(), other.textParameters_.end());
    boundText_ += other.boundText_;
    boundValues_.insert(boundValues_.end(), other.boundValues_.begin(), other.boundValues_.end());
    return *this;
}

void SqlText::AppendValue(std::string_view literal, SqlValue value)
{
    text_ += literal;
    boundText_ += '?';
    boundValues_.push_back(std::move(value));
}

void SqlText::AppendParameter(SqlValue value)
{
    text_ += '?';
    textParameters_.push_back(value);
    boundText_ += '?';
    boundValues_.push_back(std::move(value));
}

void SqlText::Clear()
{
    *this = SqlText();
}

SqlText operator+(SqlText left, std::string_view right)
{
    left += right;
    return left;
}

SqlText operator+(SqlText left, const SqlText& right)
{
    left += right;
    return left;
}

SqlText operator+(std::string_view left, const SqlText& right)
{
    SqlText result(left);
    result += right;
    return result;
}
