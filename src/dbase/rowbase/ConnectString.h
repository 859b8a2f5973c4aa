#pragma once
// ODBC connect strings: "KEY=value;KEY=value". A value that holds ';', '=', braces, blanks at
// its ends or any other character the driver manager treats specially is written in braces,
// so a file or database name can never add or change an attribute. Keys are compared without
// regard to letter case.
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class ConnectString {
public:
    using Attribute = std::pair<std::string, std::string>;

    ConnectString() = default;

    // Splits a connect string into its attributes; braced values are unquoted. Nothing when the
    // text is not a well-formed connect string (an attribute without '=', an open brace).
    static std::optional<ConnectString> Parse(std::string_view text);

    // Sets a key (replacing an earlier value, wherever it stood) or appends it. False, and
    // nothing changed, for a key that is not a plain name (letters, digits, '_', blanks inside)
    // or a value with a NUL byte.
    bool Set(std::string_view key, std::string_view value);
    void Remove(std::string_view key);
    std::optional<std::string> Get(std::string_view key) const;
    const std::vector<Attribute>& Attributes() const { return attributes_; }

    std::string Text() const;

    // The value as it stands in a connect string: as it is when it is plain, else in braces with
    // every '}' doubled. Nothing for a value with a NUL byte.
    static std::optional<std::string> QuoteValue(std::string_view value);

    // DSN-less strings of the two engines. Their drivers read braces as part of a value, so these
    // strings hold plain values only: the SQLite file is written as a "file:" URI with every
    // other character percent-encoded, and PostgreSQL names must be plain (server: a host name
    // or a socket folder of letters, digits, '.', '_', '-' and '/'; database and user: letters,
    // digits, '.', '_' and '-'), else nothing. The PostgreSQL string names no password: the
    // server trusts the socket peer, or libpq finds the password in the user's password file.
    static std::optional<ConnectString> ForSqlite(std::string_view databaseFile);
    static std::optional<ConnectString> ForPostgresql(std::string_view server, std::string_view database,
                                                      std::string_view user, int port = 0);

private:
    std::vector<Attribute> attributes_;
};
