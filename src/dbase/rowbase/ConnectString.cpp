#include "dbase/rowbase/ConnectString.h"

#include <cctype>
#include <cstdio>

namespace {

bool SameKey(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

bool IsPlainKey(std::string_view key)
{
    key = Trim(key);
    if (key.empty())
        return false;
    for (char c : key) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != ' ')
            return false;
    }
    return true;
}

// Characters that the driver manager treats specially in a value; blanks, which it may trim.
bool NeedsBraces(std::string_view value)
{
    for (char c : value) {
        if (std::string_view("[]{}(),;?*=!@ ").find(c) != std::string_view::npos ||
            static_cast<unsigned char>(c) < 0x20)
            return true;
    }
    return false;
}

bool OnlyCharacters(std::string_view text, std::string_view extra)
{
    for (char c : text) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && extra.find(c) == std::string_view::npos)
            return false;
    }
    return true;
}

} // namespace

std::optional<ConnectString> ConnectString::Parse(std::string_view text)
{
    ConnectString result;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t equals = text.find('=', at);
        const std::size_t semicolon = text.find(';', at);
        if (semicolon != std::string_view::npos && (equals == std::string_view::npos || semicolon < equals)) {
            if (!Trim(text.substr(at, semicolon - at)).empty())
                return std::nullopt; // an attribute without '='
            at = semicolon + 1;
            continue;
        }
        if (equals == std::string_view::npos) {
            if (!Trim(text.substr(at)).empty())
                return std::nullopt;
            break;
        }
        std::string key(Trim(text.substr(at, equals - at)));
        if (key.empty())
            return std::nullopt;
        at = equals + 1;
        std::string value;
        if (at < text.size() && text[at] == '{') {
            ++at;
            for (;;) {
                if (at >= text.size())
                    return std::nullopt; // the brace never closes
                if (text[at] == '}') {
                    if (at + 1 < text.size() && text[at + 1] == '}') {
                        value += '}';
                        at += 2;
                        continue;
                    }
                    ++at;
                    break;
                }
                value += text[at++];
            }
            const std::size_t end = text.find(';', at);
            if (!Trim(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at)).empty())
                return std::nullopt; // text after the closing brace
            at = end == std::string_view::npos ? text.size() : end + 1;
        } else {
            const std::size_t end = text.find(';', at);
            value = std::string(text.substr(at, end == std::string_view::npos ? std::string_view::npos : end - at));
            at = end == std::string_view::npos ? text.size() : end + 1;
        }
        result.attributes_.emplace_back(std::move(key), std::move(value));
    }
    return result;
}

bool ConnectString::Set(std::string_view key, std::string_view value)
{
    if (!IsPlainKey(key) || value.find('\0') != std::string_view::npos)
        return false;
    key = Trim(key);
    for (auto& attribute : attributes_) {
        if (SameKey(attribute.first, key)) {
            attribute.second = value;
            return true;
        }
    }
    attributes_.emplace_back(std::string(key), std::string(value));
    return true;
}

void ConnectString::Remove(std::string_view key)
{
    std::erase_if(attributes_, [&](const Attribute& attribute) { return SameKey(attribute.first, Trim(key)); });
}

std::optional<std::string> ConnectString::Get(std::string_view key) const
{
    for (const auto& attribute : attributes_) {
        if (SameKey(attribute.first, Trim(key)))
            return attribute.second;
    }
    return std::nullopt;
}

std::string ConnectString::Text() const
{
    std::string text;
    for (const auto& [key, value] : attributes_) {
        if (!text.empty())
            text += ';';
        text += key;
        text += '=';
        text += QuoteValue(value).value_or(std::string());
    }
    return text;
}

std::optional<std::string> ConnectString::QuoteValue(std::string_view value)
{
    if (value.find('\0') != std::string_view::npos)
        return std::nullopt;
    if (!NeedsBraces(value))
        return std::string(value);
    std::string quoted = "{";
    for (char c : value) {
        quoted += c;
        if (c == '}')
            quoted += '}';
    }
    quoted += '}';
    return quoted;
}

std::optional<ConnectString> ConnectString::ForSqlite(std::string_view databaseFile)
{
    if (databaseFile.empty() || databaseFile.find('\0') != std::string_view::npos)
        return std::nullopt;
    std::string uri = "file:";
    for (char c : databaseFile) {
        if (std::isalnum(static_cast<unsigned char>(c)) || std::string_view("/._~-").find(c) != std::string_view::npos) {
            uri += c;
        } else {
            char escaped[4];
            std::snprintf(escaped, sizeof escaped, "%%%02X", static_cast<unsigned char>(c));
            uri += escaped;
        }
    }
    ConnectString result;
    result.Set("DRIVER", "SQLite3");
    result.Set("Database", uri);
    return result;
}

std::optional<ConnectString> ConnectString::ForPostgresql(std::string_view server, std::string_view database,
                                                          std::string_view user, int port)
{
    if (server.empty() || database.empty() || !OnlyCharacters(server, "._-/") ||
        !OnlyCharacters(database, "._-") || !OnlyCharacters(user, "._-") || port < 0 || port > 65535)
        return std::nullopt;
    ConnectString result;
    result.Set("DRIVER", "PostgreSQL Unicode");
    result.Set("Servername", server);
    if (port != 0)
        result.Set("Port", std::to_string(port));
    result.Set("Database", database);
    if (!user.empty())
        result.Set("UID", user);
    return result;
}
