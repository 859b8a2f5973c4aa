#!/usr/bin/env python3
"""Turns table definitions (<Class>.table) into generated table classes (<Class>.h, <Class>.cpp).

The definition format is described in tools/tablegen/README.md. Every mistake in a definition is
reported as "<file>:<line>: error: <message>" and the generator exits with status 1 without
writing anything for that definition.

Usage: tablegen.py --library <library> [--output-dir <dir>] [--check] <definition> ...
"""

import argparse
import os
import re
import sys

# ---------------------------------------------------------------------------------------------
# Column types


class ColumnType:
    def __init__(self, name, code, enum, ctype, c_binding, size):
        self.name = name
        self.code = code
        self.enum = enum
        self.ctype = ctype
        self.c_binding = c_binding
        self.size = size


TYPES = {
    "short": ColumnType("short", 0, "DBTYPE_SHORT", "std::int16_t", "SQL_C_SSHORT", "2"),
    "long": ColumnType("long", 1, "DBTYPE_LONG", "std::int32_t", "SQL_C_SLONG", "4"),
    "float": ColumnType("float", 2, "DBTYPE_FLOAT", "float", "SQL_C_FLOAT", "4"),
    "double": ColumnType("double", 3, "DBTYPE_DOUBLE", "double", "SQL_C_DOUBLE", "8"),
    "text": ColumnType("text", 4, "DBTYPE_TEXT", "char", "SQL_C_CHAR", None),
    "datetime": ColumnType("datetime", 5, "DBTYPE_DATETIME", "tagTIMESTAMP_STRUCT",
                           "SQL_C_TYPE_TIMESTAMP", "sizeof(tagTIMESTAMP_STRUCT)"),
    "blob": ColumnType("blob", 6, "DBTYPE_BLOB", "BlobColumn", None, None),
}

KEY_TYPES = ("short", "long", "text", "datetime")
MAX_KEYS = 3
MAX_PLAIN_TEXT_WIDTH = 255
MAX_WIDE_TEXT_WIDTH = 65534
FLAGS = ("order-desc", "no-register", "cut-names-oracle-only", "listed-order")
MAX_BLOCK_ROWS = 10000
# The longest index name: the shortest identifier limit among the engines (Oracle's 30), so that
# no engine cuts two names to one.
MAX_INDEX_NAME = 30
COLUMN_OPTIONS = ("secret", "wide")
# The class patterns ('pattern' directive). "main" (the default): the main database's classes.
# "laboratory": the laboratory database's classes (genstore), which differ in three points: the
# comparison report writes nothing for a real value that is not a number on either side; a schema
# description of another table (or one cut short) leaves the stored description as it was; and the
# blob deletion reads every blob id with an indicator of its own and skips the NULL ones.
PATTERNS = ("main", "laboratory")

CPP_KEYWORDS = set("""
alignas alignof and and_eq asm auto bitand bitor bool break case catch char char8_t char16_t
char32_t class compl concept const consteval constexpr constinit const_cast continue co_await
co_return co_yield decltype default delete do double dynamic_cast else enum explicit export
extern false float for friend goto if inline int long mutable namespace new noexcept not not_eq
nullptr operator or or_eq private protected public register reinterpret_cast requires return
short signed sizeof static static_assert static_cast struct switch template this thread_local
throw true try typedef typeid typename union unsigned using virtual void volatile wchar_t while
xor xor_eq
""".split())

IDENTIFIER = re.compile(r"^[A-Za-z_][A-Za-z0-9_]*$")


class DefinitionError(Exception):
    def __init__(self, path, line, message):
        super().__init__(f"{path}:{line}: error: {message}")


# ---------------------------------------------------------------------------------------------
# The definition


class Column:
    def __init__(self, position, name, type_name, width, options, line):
        self.position = position
        self.name = name
        self.type = TYPES[type_name]
        self.width = width
        self.options = options
        self.line = line
        self.is_key = False

    @property
    def is_blob(self):
        return self.type.name == "blob"

    @property
    def is_text(self):
        return self.type.name == "text"

    @property
    def is_datetime(self):
        return self.type.name == "datetime"

    @property
    def is_real(self):
        return self.type.name in ("float", "double")

    @property
    def secret(self):
        return "secret" in self.options

    def param_type(self):
        """The C type a key value is passed as."""
        if self.is_text:
            return "const char*"
        if self.is_datetime:
            return "const tagTIMESTAMP_STRUCT&"
        return self.type.ctype


class Definition:
    def __init__(self, path, library):
        self.path = path
        self.library = library
        self.pattern = "main"
        self.class_name = None
        self.table = None
        self.schema = None
        self.constraint = None
        self.keys = []
        self.columns = []
        self.row_order = None
        self.custom = []
        self.public = []
        self.private = []
        self.includes = []
        self.flags = set()
        self.seeds = []  # (line, [values])
        self.report_title = None
        self.block_rows = None
        self.indexes = []  # Index, in the listed order
        self.lines = {}  # directive -> line of its first use

    # Derived names
    @property
    def upper(self):
        return self.class_name.upper()

    @property
    def row_struct(self):
        return self.upper + "ROW"

    @property
    def column_enum(self):
        return self.upper + "COLUMN"

    @property
    def queue_class(self):
        return self.class_name + "ColumnQueue"

    def enumerator(self, column):
        return f"{self.upper}_{column.name}"

    @property
    def key_columns(self):
        by_name = {c.name: c for c in self.columns}
        return [by_name[k] for k in self.keys]

    @property
    def long_keys(self):
        return [c for c in self.key_columns if c.type.name == "long"]

    @property
    def non_blob(self):
        return [c for c in self.columns if not c.is_blob]

    @property
    def blobs(self):
        return [c for c in self.columns if c.is_blob]

    @property
    def row_columns(self):
        """The columns in row order: keys in key order, then all others by name ignoring case."""
        if "listed-order" in self.flags:
            return list(self.columns)
        others = [c for c in self.columns if not c.is_key]
        return self.key_columns + sorted(others, key=lambda c: c.name.lower())

    @property
    def row(self):
        """The expression of the row buffer the members work on."""
        return "CurrentRow()" if self.block_rows else "m_row"

    @property
    def laboratory(self):
        return self.pattern == "laboratory"

    @property
    def has_non_key_non_blob(self):
        return any(not c.is_key and not c.is_blob for c in self.columns)


class Index:
    """A secondary index: its name in the database, unique or not, and its columns (names)."""

    def __init__(self, name, unique, columns, line):
        self.name = name
        self.unique = unique
        self.columns = columns
        self.line = line


# ---------------------------------------------------------------------------------------------
# Parsing


def strip_comment(text):
    at = text.find("#")
    return text if at < 0 else text[:at]


def parse(path, library):
    d = Definition(path, library)
    try:
        with open(path, encoding="utf-8") as handle:
            lines = handle.read().split("\n")
    except (OSError, UnicodeDecodeError) as error:
        raise DefinitionError(path, 0, f"cannot read the definition: {error}")

    def fail(line, message):
        raise DefinitionError(path, line, message)

    def single(directive, line, words, count=1):
        if directive in d.lines:
            fail(line, f"'{directive}' given twice (first on line {d.lines[directive]})")
        if len(words) != count:
            fail(line, f"'{directive}' takes {count} word{'s' if count > 1 else ''}, got {len(words)}")
        d.lines[directive] = line

    for number, raw in enumerate(lines, start=1):
        raw = raw.rstrip("\r")
        stripped = raw.lstrip()
        if stripped.startswith("seed") and (len(stripped) == 4 or stripped[4] in " \t"):
            parse_seed_line(d, number, stripped[4:], fail)
            continue
        text = strip_comment(raw).strip()
        if not text:
            continue
        directive, _, rest = text.partition(" ")
        if "\t" in directive:
            directive, _, more = directive.partition("\t")
            rest = more + " " + rest
        rest = rest.strip()
        words = rest.split()

        if directive == "class":
            single("class", number, words)
            name = words[0]
            if not IDENTIFIER.match(name) or name in CPP_KEYWORDS:
                fail(number, f"class name '{name}' is not a C++ identifier")
            expected = os.path.splitext(os.path.basename(path))[0]
            if name != expected:
                fail(number, f"class '{name}' must be defined in a file named {name}.table, not {expected}.table")
            d.class_name = name
        elif directive == "table":
            single("table", number, words)
            if not IDENTIFIER.match(words[0]):
                fail(number, f"table name '{words[0]}' is not a plain SQL name (letters, digits, '_')")
            d.table = words[0]
        elif directive == "pattern":
            single("pattern", number, words)
            if words[0] not in PATTERNS:
                fail(number, f"unknown pattern '{words[0]}' (known: {', '.join(PATTERNS)})")
            d.pattern = words[0]
        elif directive == "schema":
            single("schema", number, words)
            if not IDENTIFIER.match(words[0]):
                fail(number, f"schema name '{words[0]}' is not a plain name (letters, digits, '_')")
            d.schema = words[0]
        elif directive == "constraint":
            single("constraint", number, words)
            if not IDENTIFIER.match(words[0]):
                fail(number, f"constraint name '{words[0]}' is not a plain SQL name")
            if not words[0].endswith("constraint") or words[0] == "constraint":
                fail(number, f"constraint name '{words[0]}' must be a name followed by 'constraint'")
            d.constraint = words[0]
        elif directive == "key":
            if "key" in d.lines:
                fail(number, f"'key' given twice (first on line {d.lines['key']})")
            d.lines["key"] = number
            if not 1 <= len(words) <= MAX_KEYS:
                fail(number, f"a table has 1 to {MAX_KEYS} key columns, got {len(words)}")
            if len({w.lower() for w in words}) != len(words):
                fail(number, "a key column is named twice")
            d.keys = words
        elif directive == "column":
            parse_column(d, number, words, fail)
        elif directive == "row-order":
            if "row-order" in d.lines:
                fail(number, f"'row-order' given twice (first on line {d.lines['row-order']})")
            d.lines["row-order"] = number
            if not words:
                fail(number, "'row-order' needs the column names")
            d.row_order = (number, words)
        elif directive == "custom":
            if not words:
                fail(number, "'custom' needs the names of the members written by hand")
            d.custom.extend((number, w) for w in words)
        elif directive in ("public", "private"):
            if not rest:
                fail(number, f"'{directive}' needs a declaration")
            (d.public if directive == "public" else d.private).append(rest)
        elif directive == "include":
            if len(words) != 1 or not re.match(r'^(<[^<>"\s]+>|"[^<>"\s]+")$', words[0]):
                fail(number, "'include' takes one header as <name> or \"name\"")
            d.includes.append(words[0])
        elif directive == "report-title":
            single("report-title", number, words)
            if not IDENTIFIER.match(words[0]):
                fail(number, f"report title '{words[0]}' is not a plain name")
            d.report_title = words[0]
        elif directive == "block-rows":
            single("block-rows", number, words)
            if not re.match(r"^[0-9]+$", words[0]) or not 2 <= int(words[0]) <= MAX_BLOCK_ROWS:
                fail(number, f"block-rows takes a number of rows from 2 to {MAX_BLOCK_ROWS}")
            d.block_rows = int(words[0])
        elif directive == "index":
            parse_index(d, number, words, fail)
        elif directive == "flag":
            if len(words) != 1:
                fail(number, "'flag' takes one flag")
            if words[0] not in FLAGS:
                fail(number, f"unknown flag '{words[0]}' (known: {', '.join(FLAGS)})")
            if words[0] in d.flags:
                fail(number, f"flag '{words[0]}' given twice")
            d.flags.add(words[0])
        else:
            fail(number, f"unknown directive '{directive}'")

    validate(d, fail)
    return d


def parse_column(d, number, words, fail):
    if len(words) < 3:
        fail(number, "'column' takes a position, a name and a type (text also a width)")
    position_text, name, type_name = words[0], words[1], words[2]
    rest = words[3:]
    if not re.match(r"^[0-9]+$", position_text):
        fail(number, f"column position '{position_text}' is not a number")
    position = int(position_text)
    if position != len(d.columns):
        fail(number, f"column '{name}' has position {position}, but the columns must be listed in column order: "
                     f"expected position {len(d.columns)}")
    if not IDENTIFIER.match(name) or name in CPP_KEYWORDS:
        fail(number, f"column name '{name}' is not a plain SQL name that can also be a C++ member")
    for other in d.columns:
        if other.name.lower() == name.lower():
            fail(number, f"column '{name}' is listed twice (line {other.line}; names are compared ignoring case)")
    if type_name not in TYPES:
        fail(number, f"unknown column type '{type_name}' (known: {', '.join(TYPES)})")
    width = None
    if type_name == "text":
        if not rest or not re.match(r"^[0-9]+$", rest[0]):
            fail(number, f"text column '{name}' needs its width")
        width = int(rest[0])
        rest = rest[1:]
    options = []
    for option in rest:
        if option not in COLUMN_OPTIONS:
            fail(number, f"unknown column option '{option}' (known: {', '.join(COLUMN_OPTIONS)})")
        if option in options:
            fail(number, f"column option '{option}' given twice")
        options.append(option)
    if ("secret" in options or "wide" in options) and type_name != "text":
        fail(number, f"the options secret and wide apply to text columns only")
    if width is not None:
        limit = MAX_WIDE_TEXT_WIDTH if "wide" in options else MAX_PLAIN_TEXT_WIDTH
        if not 1 <= width <= limit:
            more = "" if "wide" in options else " (a wider column needs the option 'wide')"
            fail(number, f"text column '{name}' has width {width}; allowed 1 to {limit}{more}")
    d.columns.append(Column(position, name, type_name, width, options, number))


def parse_index(d, number, words, fail):
    """index <name> [unique] <column> ...: checked against the columns in validate."""
    if not words:
        fail(number, "'index' takes a name, optionally 'unique', and one or more columns")
    name, rest = words[0], words[1:]
    if not IDENTIFIER.match(name):
        fail(number, f"index name '{name}' is not a plain SQL name (letters, digits, '_')")
    if len(name) > MAX_INDEX_NAME:
        fail(number, f"index name '{name}' is longer than {MAX_INDEX_NAME} characters")
    for other in d.indexes:
        if other.name.lower() == name.lower():
            fail(number, f"index '{name}' is declared twice (line {other.line}; names are compared ignoring case)")
    unique = bool(rest) and rest[0] == "unique"
    if unique:
        rest = rest[1:]
    if not rest:
        fail(number, f"index '{name}' names no column")
    if len({c.lower() for c in rest}) != len(rest):
        fail(number, f"index '{name}' names a column twice")
    d.indexes.append(Index(name, unique, rest, number))


def validate_indexes(d, fail):
    by_name = {c.name: c for c in d.columns}
    by_lower = {c.name.lower(): c for c in d.columns}
    seen = {}
    for index in d.indexes:
        for name in index.columns:
            column = by_name.get(name)
            if column is None:
                near = by_lower.get(name.lower())
                hint = f" (did you mean '{near.name}'?)" if near else ""
                fail(index.line, f"index '{index.name}' names '{name}', which is not a column of the table{hint}")
            if column.is_blob:
                fail(index.line, f"index '{index.name}' names the blob column '{name}'; blob columns cannot be indexed")
        # The primary key already serves every lookup by its leading columns.
        if index.columns == d.keys[:len(index.columns)]:
            fail(index.line, f"index '{index.name}' repeats the leading key columns; the primary key serves them")
        columns = tuple(index.columns)
        if columns in seen:
            fail(index.line, f"index '{index.name}' has the same columns as index '{seen[columns]}'")
        seen[columns] = index.name


def split_seed_values(text):
    """Values separated by ' | '; a line that ends in ' |' ends with an empty value."""
    text = text.rstrip("\r").lstrip(" \t")
    if text.endswith(" |"):
        text += " "
    if text == "|":
        return ["", ""]
    return text.split(" | ")


def parse_seed_line(d, number, rest, fail):
    if not rest.strip():
        fail(number, "'seed' needs the values of a row")
    d.seeds.append((number, split_seed_values(rest)))


def validate(d, fail):
    for directive in ("class", "table", "key"):
        if directive not in d.lines:
            fail(d.lines.get("class", 1), f"the definition has no '{directive}' line")
    if not d.columns:
        fail(d.lines["class"], "the definition has no columns")
    if d.schema is None:
        d.schema = d.library
    if d.constraint is None:
        d.constraint = d.table + "constraint"

    # Keys: named columns of a key type, listed first in key order.
    by_name = {c.name: c for c in d.columns}
    by_lower = {c.name.lower(): c for c in d.columns}
    for key in d.keys:
        column = by_name.get(key)
        if column is None:
            near = by_lower.get(key.lower())
            hint = f" (did you mean '{near.name}'?)" if near else ""
            fail(d.lines["key"], f"key column '{key}' is not a column of the table{hint}")
        if column.type.name not in KEY_TYPES:
            fail(d.lines["key"], f"key column '{key}' is of type {column.type.name}; keys are short, long, text or datetime")
        column.is_key = True

    # The column-order rule. With listed-order the names need not be in order, but the keys still
    # come first in key order and the blobs last: the statements rely on both.
    keys = d.key_columns
    non_key = [c for c in d.columns if not c.is_key]
    if "listed-order" in d.flags:
        expected = keys + [c for c in non_key if not c.is_blob] + [c for c in non_key if c.is_blob]
        rule = "with listed-order: keys first in key order, blob columns last"
    else:
        expected = keys + sorted([c for c in non_key if not c.is_blob], key=lambda c: c.name.lower()) + \
            sorted([c for c in non_key if c.is_blob], key=lambda c: c.name.lower())
        rule = ("keys in key order, then the non-blob columns by name ignoring case, then the blob columns "
                "by name ignoring case")
    for listed, wanted in zip(d.columns, expected):
        if listed is not wanted:
            fail(listed.line,
                 f"column '{listed.name}' breaks the column order: position {listed.position} must hold "
                 f"'{wanted.name}' ({rule})")
    if d.block_rows and d.blobs:
        fail(d.lines["block-rows"], "block-rows cannot be used with blob columns")

    # The optional row order, checked against the rule.
    if d.row_order is not None:
        line, names = d.row_order
        for name in names:
            if name not in by_name:
                fail(line, f"row-order names '{name}', which is not a column of the table")
        wanted = [c.name for c in d.row_columns]
        if len(names) != len(wanted):
            fail(line, f"row-order lists {len(names)} columns; the table has {len(wanted)}")
        for index, (listed, rule) in enumerate(zip(names, wanted)):
            if listed != rule:
                how = ("with listed-order, the column order" if "listed-order" in d.flags else
                       "keys in key order, then all other columns by name ignoring case")
                fail(line, f"row-order breaks the row order at place {index}: '{listed}' where the rule gives "
                           f"'{rule}' ({how})")

    validate_indexes(d, fail)

    # Members written by hand.
    known = set(member_names(d))
    seen = set()
    for line, name in d.custom:
        if name not in known:
            fail(line, f"'{name}' is not a member the generator writes for {d.class_name}; it cannot be custom")
        if name in seen:
            fail(line, f"custom member '{name}' given twice")
        seen.add(name)
    d.custom = seen

    # Seed rows.
    parsed = []
    for line, values in d.seeds:
        if len(values) != len(d.columns):
            fail(line, f"a seed row needs {len(d.columns)} values separated by ' | ' (one per column in column "
                       f"order), got {len(values)}")
        parsed.append((line, [parse_seed_value(c, v, line, fail) for c, v in zip(d.columns, values)]))
    d.seeds = parsed
    keys_seen = {}
    for line, values in d.seeds:
        key = tuple(values[c.position] for c in keys)
        if key in keys_seen:
            fail(line, f"seed row repeats the key of the seed row on line {keys_seen[key]}")
        keys_seen[key] = line


def parse_seed_value(column, text, line, fail):
    kind = column.type.name
    if kind in ("short", "long"):
        value = text.strip()
        if not re.match(r"^[+-]?[0-9]+$", value):
            fail(line, f"seed value '{text}' of column '{column.name}' is not a whole number")
        number = int(value)
        low, high = (-32768, 32767) if kind == "short" else (-2147483648, 2147483647)
        if not low <= number <= high:
            fail(line, f"seed value {number} of column '{column.name}' does not fit a {kind}")
        return number
    if kind in ("float", "double"):
        value = text.strip()
        if not re.match(r"^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$", value):
            fail(line, f"seed value '{text}' of column '{column.name}' is not a number")
        return value
    if kind == "datetime":
        value = text.strip()
        match = re.match(r"^([0-9]{4})-([0-9]{2})-([0-9]{2}) ([0-9]{2}):([0-9]{2}):([0-9]{2})$", value)
        if not match:
            fail(line, f"seed value '{text}' of column '{column.name}' is not a date-time YYYY-MM-DD HH:MM:SS")
        year, month, day, hour, minute, second = (int(g) for g in match.groups())
        if not (1 <= month <= 12 and 1 <= day <= days_in_month(year, month) and hour <= 23 and minute <= 59
                and second <= 59):
            fail(line, f"seed value '{text}' of column '{column.name}' is not a valid date-time")
        return (year, month, day, hour, minute, second)
    data = text.encode("utf-8")
    if kind == "text" and len(data) > column.width:
        fail(line, f"seed text of column '{column.name}' has {len(data)} bytes; the column holds {column.width}")
    return data


def days_in_month(year, month):
    if month == 2:
        leap = year % 4 == 0 and (year % 100 != 0 or year % 400 == 0)
        return 29 if leap else 28
    return 30 if month in (4, 6, 9, 11) else 31


# ---------------------------------------------------------------------------------------------
# Members


def member_names(d):
    """Every member the generator writes, by the name a 'custom' line uses."""
    names = ["GetRow", "SetPrimaryKey", "Include", "Exclude", "IncludeAll", "ExcludeAll", "OrderBy",
             "ExternalSubset", "AddNewRows", "RightTrim", "BindRow", "RowValues", "Columns",
             "SelectColumns", "WherePrimaryKey", "WhereSubset", "OrderByClause", "UpdateClause",
             "SelectSubset", "ClearRow", "ClearFilter", "CreateTable", "CompareTable", "AllocTable",
             "DuplicateRowData", "Serialize", "SerializeSchemaDescription", "SchemaConformingSerialize"]
    for column in d.columns:
        names.append("Set" + column.name)
        names.append("Get" + column.name)
        if column.is_blob:
            names.append("Get" + column.name + "Length")
        if column.is_key and column.type.name == "long":
            names.append("NcAutonumber" + column.name)
    if d.long_keys:
        names.append("ClaimKey")
    if d.blobs:
        names += ["GetBlobData", "SetBlobData", "DeleteBlobData", "DeleteAllBlobData"]
    if d.seeds:
        names.append("InsertSeedRows")
    if d.block_rows:
        names += ["GetNextRow", "GetCurrentRowAddr"]
    return names


# Archive members whose pattern form stays reachable under this name when written by hand.
STANDARD_FORMS = ("Serialize", "SerializeSchemaDescription", "SchemaConformingSerialize", "CompareTable")


def cpp_string(data):
    """A C++ string literal of the bytes (octal escapes, so no escape runs into the next byte)."""
    if isinstance(data, str):
        data = data.encode("utf-8")
    out = ['"']
    for byte in data:
        char = chr(byte)
        if char == '"':
            out.append('\\"')
        elif char == "\\":
            out.append("\\\\")
        elif char == "?":
            out.append("\\?")  # no trigraphs
        elif 0x20 <= byte < 0x7F:
            out.append(char)
        else:
            out.append(f"\\{byte:03o}")
    out.append('"')
    return "".join(out)


class Writer:
    def __init__(self):
        self.lines = []

    def __call__(self, text=""):
        self.lines.append(text)

    def text(self):
        return "\n".join(self.lines) + "\n"


# ---------------------------------------------------------------------------------------------
# Header


def setter_declaration(column):
    if column.is_blob:
        return f"DBERR Set{column.name}(const unsigned char* bytes, std::int32_t length)"
    if column.is_text:
        return f"void Set{column.name}(const char* text)"
    if column.is_datetime:
        return f"void Set{column.name}(const tagTIMESTAMP_STRUCT& value, int keepStart)"
    return f"void Set{column.name}({column.type.ctype} value)"


def getter_declarations(column):
    if column.is_blob:
        return [f"DBERR Get{column.name}(unsigned char* buffer)", f"std::int32_t Get{column.name}Length()"]
    if column.is_text:
        return [f"char* Get{column.name}()"]
    return [f"{column.type.ctype} Get{column.name}() const"]


def key_parameters(d, skip=None):
    return ", ".join(f"{c.param_type()} {c.name}" for c in d.key_columns if c is not skip)


def emit_header(d, source_name):
    w = Writer()
    w("#pragma once")
    w(f"// Generated by tools/tablegen/tablegen.py from {source_name}. Do not edit: change the")
    w("// definition (or the hand-written members it names as custom) instead.")
    w("#include <cstdint>")
    w("#include <cstdio>")
    w("#include <string>")
    w()
    w('#include "dbase/rowbase/Odbc.h"')
    w()
    w('#include "dbase/rowbase/BaseTable.h"')
    w('#include "dbase/rowbase/BlobColumn.h"')
    w('#include "dbase/rowbase/DbConnection.h"')
    w('#include "dbase/rowbase/TableSupport.h"')
    if d.seeds:
        w('#include "dbase/rowbase/SeededTable.h"')
    for include in d.includes:
        w(f"#include {include}")
    w()

    # Row structure, in row order.
    w(f"// One row of {d.table}, its members in row order.")
    w(f"struct {d.row_struct} {{")
    if d.blobs:
        w(f"    {d.row_struct}(DbConnection& connection, BaseTable& table);")
        w(f"    {d.row_struct}(const {d.row_struct}& other) = default;")
        w(f"    // Copies the values; the blob columns keep their connection, owner and name.")
        w(f"    {d.row_struct}& operator=(const {d.row_struct}& other) = default;")
        w(f"    ~{d.row_struct}() = default;")
        w()
    for column in d.row_columns:
        if column.is_blob:
            w(f"    BlobColumn {column.name};")
        elif column.is_text:
            w(f"    char {column.name}[{column.width + 1}] = {{}};")
        elif column.is_datetime:
            w(f"    tagTIMESTAMP_STRUCT {column.name} = {{}};")
        else:
            w(f"    {column.type.ctype} {column.name} = 0;")
    if d.block_rows:
        w("    // One length or NULL indicator per column, written by the driver with the row.")
        w(f"    SQLLEN nIndicators[{len(d.columns)}] = {{}};")
    w("};")
    w()

    w(f"// The columns of {d.table} in column order.")
    w(f"enum {d.column_enum} : int {{")
    for column in d.columns:
        w(f"    {d.enumerator(column)} = {column.position},")
    w("};")
    w()
    w(f"using {d.queue_class} = tablesupport::FixedColumnQueue<{len(d.non_blob)}>;")
    w()

    bases = "public BaseTable" + (", public SeededTable" if d.seeds else "")
    w(f"class {d.class_name} : {bases} {{")
    w("public:")
    w(f"    static constexpr int ColumnCount = {len(d.columns)};")
    w(f"    static constexpr int NonBlobColumnCount = {len(d.non_blob)};")
    w("    // The column table: names and types in column order.")
    w("    static const char* const m_szColumnNames[ColumnCount];")
    w("    static const DBDATATYPE m_eColumnTypes[ColumnCount];")
    w("    // What ClearRow puts into every date-time column.")
    w("    static const tagTIMESTAMP_STRUCT m_clearedDate;")
    w()
    w(f"    explicit {d.class_name}(DbConnection& connection);")
    w(f"    {d.class_name}(const {d.class_name}& other);")
    w(f"    {d.class_name}& operator=(const {d.class_name}&) = delete;")
    w(f"    ~{d.class_name}() override;")
    w()
    w(f"    DBERR GetRow({key_parameters(d)});")
    w(f"    void SetPrimaryKey({key_parameters(d)});")
    for column in d.long_keys:
        w(f"    std::int32_t NcAutonumber{column.name}({key_parameters(d, skip=column)});")
    if d.long_keys:
        w("    std::int32_t ClaimKey(int column) override;")
    w()
    for column in d.columns:
        w(f"    {setter_declaration(column)};")
    for column in d.columns:
        for declaration in getter_declarations(column):
            w(f"    {declaration};")
    w()
    w(f"    void Include({d.column_enum} column);")
    w(f"    void Exclude({d.column_enum} column);")
    w("    void IncludeAll();")
    w("    void ExcludeAll();")
    w(f"    void OrderBy({d.column_enum} column);")
    w("    // other must stay alive until the statement that uses the subset is built.")
    w(f"    void ExternalSubset({d.column_enum} column, BaseTable* other);")
    w("    // Inserts the rows one after the other; stops at the first failure and returns it.")
    w(f"    DBERR AddNewRows(const {d.row_struct}* rows, int count);")
    w()
    w("    void SelectSubset(SqlText& text) override;")
    w("    void ClearRow() override;")
    w("    void ClearFilter() override;")
    w("    DBERR CreateTable(int initialK, int nextK) override;")
    w("    void CompareTable(DbConnection& other, std::FILE* file) override;")
    w("    BaseTable* AllocTable() override;")
    w("    void DuplicateRowData(BaseTable& other) override;")
    w("    void Serialize(platform::Archive& archive, int withKey) override;")
    w("    bool SerializeSchemaDescription(platform::Archive& archive) override;")
    w("    DBERR SchemaConformingSerialize(platform::Archive& archive) override;")
    if d.indexes:
        w("    std::span<const TableIndex> Indexes() const override;")
        w("    std::string IndexColumnName(int column) const override;")
    if not d.block_rows:
        w("    // Whether the text of column in the row last fetched was longer than the column and")
        w("    // arrived cut to its width (the driver reports the whole length); false for a column")
        w("    // that is no text, NULL or not fetched.")
        w(f"    bool TextCut({d.column_enum} column) const;")
    if d.block_rows:
        w("    // Continues a fetch: the next row of the block, or the next block from the driver.")
        w("    DBERR GetNextRow() override;")
        w(f"    {d.row_struct}* GetCurrentRowAddr();")
    if d.seeds:
        w(f"    // The {len(d.seeds)} rows a new database gets, as one transaction.")
        w("    DBERR InsertSeedRows() override;")
    for text in d.public:
        w(f"    {text}")
    w()
    w("protected:")
    w("    void RightTrim() override;")
    w("    void BindRow() override;")
    w("    SqlText RowValues() override;")
    w("    std::string Columns() override;")
    w("    std::string SelectColumns() override;")
    w("    SqlText WherePrimaryKey() override;")
    w("    SqlText WhereSubset() override;")
    w("    void OrderByClause(SqlText& text) override;")
    w("    SqlText UpdateClause(int subsetOnly) override;")
    if d.blobs:
        w("    DBERR GetBlobData() override;")
        w("    DBERR SetBlobData(int newRow) override;")
        w("    DBERR DeleteBlobData(SqlText& where) override;")
        w("    DBERR DeleteAllBlobData() override;")
    standard = [name for name in STANDARD_FORMS if name in d.custom]
    if standard:
        w()
        w("    // The pattern's forms of the members written by hand, for them to fall back on.")
        for name in standard:
            w(f"    {standard_declaration(name)};")
    w()
    w("    // Filter flags of the non-blob columns, with the range of every date-time column.")
    w("    struct FilterBlock {")
    w("        bool flag[NonBlobColumnCount] = {};")
    for column in d.non_blob:
        if column.is_datetime:
            w(f"        tagTIMESTAMP_STRUCT {column.name}From = {{}};")
            w(f"        tagTIMESTAMP_STRUCT {column.name}To = {{}};")
    w("    };")
    w()
    w("    std::string m_columnNames[ColumnCount];")
    w("    bool m_include[ColumnCount];")
    w(f"    {d.queue_class} m_orderQueue;")
    w(f"    {d.queue_class} m_subsetQueue;")
    w("    FilterBlock m_filter;")
    if d.block_rows:
        w(f"    static constexpr int BlockRows = {d.block_rows};")
        w("    // The rows one driver call reads; the members work on the current one.")
        w(f"    {d.row_struct} m_Rows[BlockRows];")
        w("    std::uint32_t m_nCurrentRow = 0;")
        w("    SQLULEN m_nRowsFetched = 0;")
        w("    SQLUSMALLINT m_RowStatus[BlockRows] = {};")
        w("    // The column pointers address the first row of the block.")
        w("    void* m_columnPointers[ColumnCount];")
    else:
        w(f"    {d.row_struct} m_row;")
        w("    void* m_columnPointers[ColumnCount];")
        w("    // Each bound column reports NULL through an indicator of its own.")
        w("    SQLLEN m_indicators[NonBlobColumnCount] = {};")
    if d.private:
        w()
        w("private:")
        for text in d.private:
            w(f"    {text}")
    w()
    w("private:")
    w("    void PointColumns();")
    w("    // The address of a column in the current row.")
    w("    void* ColumnPointer(int column);")
    if d.block_rows:
        w(f"    {d.row_struct}& CurrentRow() {{ return m_Rows[m_nCurrentRow]; }}")
        w(f"    const {d.row_struct}& CurrentRow() const {{ return m_Rows[m_nCurrentRow]; }}")
    w("    SqlText ValueOf(int column);")
    w("    int TextCapacity(int column) const;")
    w("};")
    return w.text()


def standard_declaration(name):
    return {
        "Serialize": "void StandardSerialize(platform::Archive& archive, int withKey)",
        "SerializeSchemaDescription": "bool StandardSerializeSchemaDescription(platform::Archive& archive)",
        "SchemaConformingSerialize": "DBERR StandardSchemaConformingSerialize(platform::Archive& archive)",
        "CompareTable": "void StandardCompareTable(DbConnection& other, std::FILE* file)",
    }[name]


# ---------------------------------------------------------------------------------------------
# Source


def emit_source(d, source_name):
    w = Writer()
    cls = d.class_name
    w(f"// Generated by tools/tablegen/tablegen.py from {source_name}. Do not edit.")
    w(f'#include "dbase/{d.library}/{cls}.h"')
    w()
    w("#include <algorithm>")
    w("#include <cstring>")
    w("#include <iterator>")
    w("#include <memory>")
    w("#include <new>")
    w("#include <string_view>")
    if d.laboratory:
        w("#include <utility>")
    w("#include <vector>")
    w()
    w('#include "dbase/rowbase/SqlExecution.h"')
    w('#include "dbase/rowbase/TableStatements.h"')
    w('#include "platform/base/Archive.h"')
    w()

    names = ", ".join(cpp_string(c.name) for c in d.columns)
    types = ", ".join(c.type.enum for c in d.columns)
    w(f"const char* const {cls}::m_szColumnNames[ColumnCount] = {{{names}}};")
    w(f"const DBDATATYPE {cls}::m_eColumnTypes[ColumnCount] = {{{types}}};")
    w(f"const tagTIMESTAMP_STRUCT {cls}::m_clearedDate = {{1980, 12, 1, 12, 0, 0, 0}};")
    w()
    w("namespace {")
    w()
    w(f"constexpr const char* tableName = {cpp_string(d.table)};")
    w(f"constexpr const char* keyNames = {cpp_string(', '.join(d.keys))};")
    w(f"constexpr const char* constraintStem = {cpp_string(d.constraint[:-len('constraint')])};")
    if not "no-register" in d.flags:
        w(f"constexpr const char* schemaName = {cpp_string(d.schema)};")
        w()
        w("// The allocation function of the table registry: argument holds the address of a DbConnection")
        w("// pointer; the flag is not used.")
        w(f"BaseTable* Allocate{cls}(void* argument, int)")
        w("{")
        w("    DbConnection* connection = argument != nullptr ? *static_cast<DbConnection**>(argument) : nullptr;")
        w("    if (connection == nullptr)")
        w("        return nullptr;")
        w("    try {")
        w(f"        return new {cls}(*connection);")
        w("    } catch (const std::bad_alloc&) {")
        w("        return nullptr;")
        w("    }")
        w("}")
        w()
        w("// Registers the class while the library is loaded. Classes register in the order their")
        w("// objects are linked, which the build keeps to the class names ignoring case.")
        w("const bool registered = (BaseTable::AddAllocFunction(Allocate" + cls + ", schemaName), true);")
    w()
    w("} // namespace")
    w()

    if d.blobs:
        inits = ", ".join(f"{c.name}(connection, table, {cpp_string(c.name)})" for c in d.row_columns if c.is_blob)
        w(f"{d.row_struct}::{d.row_struct}(DbConnection& connection, BaseTable& table) : {inits} {{}}")
        w()

    emit_construction(w, d)
    emit_keys(w, d)
    emit_accessors(w, d)
    emit_queues(w, d)
    emit_statement_pieces(w, d)
    emit_blob_members(w, d)
    emit_row_members(w, d)
    emit_create_table(w, d)
    if d.indexes:
        emit_indexes(w, d)
    emit_compare(w, d)
    emit_archives(w, d)
    if d.seeds:
        emit_seeds(w, d)
    return w.text()


def define(w, d, name, signature, body, standard=None):
    """Writes a member unless it is written by hand; a hand-written archive member keeps its
    pattern form under its Standard name."""
    if name in d.custom:
        if standard is None:
            return
        signature = standard
    w(signature)
    w("{")
    for line in body:
        w(("    " + line) if line else "")
    w("}")
    w()


def emit_construction(w, d):
    cls = d.class_name
    row_init = ", m_row(connection, *this)" if d.blobs else ""
    w(f"{cls}::{cls}(DbConnection& connection) : BaseTable(connection){row_init}")
    w("{")
    w("    for (bool& include : m_include)")
    w("        include = true;")
    if not d.has_non_key_non_blob:
        w("    // Nothing outside the key to update: UpdateRow stores the blobs only.")
        w("    m_update = 0;")
    w("    SetTbName(tableName);")
    w("    m_keyNames = keyNames;")
    w("    m_archiveKeyNames.clear();")
    if "cut-names-oracle-only" in d.flags:
        w("    // This class keeps its long column names whole on every kind but Oracle.")
        w("    const bool cut = Dialect().kind == DBNAME_ORACLE;")
        w("    for (int column = 0; column < ColumnCount; ++column)")
        w("        m_columnNames[column] = cut ? Dialect().ColumnName(m_szColumnNames[column]) : m_szColumnNames[column];")
    else:
        w("    for (int column = 0; column < ColumnCount; ++column)")
        w("        m_columnNames[column] = Dialect().ColumnName(m_szColumnNames[column]);")
    w("    PointColumns();")
    w("    ClearRow();")
    w("}")
    w()
    if d.block_rows:
        row_copy = (", m_nCurrentRow(other.m_nCurrentRow), m_nRowsFetched(other.m_nRowsFetched)")
    else:
        row_copy = ", m_row(other.m_db, *this)" if d.blobs else ", m_row(other.m_row)"
    w(f"{cls}::{cls}(const {cls}& other)")
    w(f"    : BaseTable(other), m_orderQueue(other.m_orderQueue), m_subsetQueue(other.m_subsetQueue),")
    w(f"      m_filter(other.m_filter){row_copy}")
    w("{")
    if d.blobs:
        w("    m_row = other.m_row;")
    if d.block_rows:
        w("    std::copy(std::begin(other.m_Rows), std::end(other.m_Rows), std::begin(m_Rows));")
        w("    std::copy(std::begin(other.m_RowStatus), std::end(other.m_RowStatus), std::begin(m_RowStatus));")
    w("    for (int column = 0; column < ColumnCount; ++column) {")
    w("        m_columnNames[column] = other.m_columnNames[column];")
    w("        m_include[column] = other.m_include[column];")
    w("    }")
    w("    PointColumns();")
    w("}")
    w()
    w(f"{cls}::~{cls}() = default;")
    w()
    w(f"void {cls}::PointColumns()")
    w("{")
    for column in d.columns:
        row = "m_Rows[0]" if d.block_rows else "m_row"
        address = f"{row}.{column.name}" if column.is_text else f"&{row}.{column.name}"
        w(f"    m_columnPointers[{d.enumerator(column)}] = {address};")
    w("}")
    w()
    w(f"void* {cls}::ColumnPointer(int column)")
    w("{")
    if d.block_rows:
        w(f"    return static_cast<char*>(m_columnPointers[column]) + m_nCurrentRow * sizeof({d.row_struct});")
    else:
        w("    return m_columnPointers[column];")
    w("}")
    w()
    capacities = [str(c.width + 1) if c.is_text else "0" for c in d.columns]
    w(f"int {cls}::TextCapacity(int column) const")
    w("{")
    w(f"    static const int capacities[ColumnCount] = {{{', '.join(capacities)}}};")
    w("    return column >= 0 && column < ColumnCount ? capacities[column] : 0;")
    w("}")
    w()
    define(w, d, "AllocTable", f"BaseTable* {cls}::AllocTable()", [
        "try {",
        f"    return new {cls}(m_db);",
        "} catch (const std::bad_alloc&) {",
        "    return nullptr;",
        "}"])
    if d.block_rows:
        define(w, d, "DuplicateRowData", f"void {cls}::DuplicateRowData(BaseTable& other)", [
            f"auto* same = dynamic_cast<{cls}*>(&other);",
            "if (same == nullptr || same == this)",
            "    return;",
            "std::copy(std::begin(same->m_Rows), std::end(same->m_Rows), std::begin(m_Rows));",
            "std::copy(std::begin(same->m_RowStatus), std::end(same->m_RowStatus), std::begin(m_RowStatus));",
            "m_nCurrentRow = same->m_nCurrentRow;",
            "m_nRowsFetched = same->m_nRowsFetched;"])
        define(w, d, "GetCurrentRowAddr", f"{d.row_struct}* {cls}::GetCurrentRowAddr()", ["return &CurrentRow();"])
    else:
        define(w, d, "DuplicateRowData", f"void {cls}::DuplicateRowData(BaseTable& other)", [
            f"if (auto* same = dynamic_cast<{cls}*>(&other))",
            "    m_row = same->m_row;"])


def value_of(d, column):
    return f"{d.row}.{column.name}"


def emit_keys(w, d):
    cls = d.class_name
    body = ["if (m_hstmt != SQL_NULL_HSTMT)",
            "    return DBERR_BUSY;",
            f"SetPrimaryKey({', '.join(c.name for c in d.key_columns)});",
            'DBERR result = StartFetch("SELECT " + SelectColumns() + " FROM " + m_tableName + WherePrimaryKey());',
            "// Only a fetch that found no row has released its statement already.",
            "if (result != DBERR_NO_MORE_ROWS)",
            "    EndFetch();",
            "return result;"]
    define(w, d, "GetRow", f"DBERR {cls}::GetRow({key_parameters(d)})", body)
    body = []
    for column in d.key_columns:
        if column.is_text:
            body.append(f"tablesupport::CopyTextField({d.row}.{column.name}, {column.width}, {column.name});")
        else:
            body.append(f"{d.row}.{column.name} = {column.name};")
        body.append(f"m_filter.flag[{d.enumerator(column)}] = true;")
    define(w, d, "SetPrimaryKey", f"void {cls}::SetPrimaryKey({key_parameters(d)})", body)
    if d.long_keys:
        body = ["switch (column) {"]
        for column in d.long_keys:
            body += [f"case {d.enumerator(column)}:",
                     f"    m_autonumberTarget = &{d.row}.{column.name};",
                     f"    return NcAutonumber({cpp_string(column.name)});"]
        body += ["default:", "    return 0;", "}"]
        define(w, d, "ClaimKey", f"std::int32_t {cls}::ClaimKey(int column)", body)
    for column in d.long_keys:
        body = ["ClearRow();"]
        if len(d.keys) > 1:
            arguments = ", ".join("0" if c is column else c.name for c in d.key_columns)
            body.append(f"SetPrimaryKey({arguments});")
        body.append(f"return ClaimKey({d.enumerator(column)});")
        define(w, d, "NcAutonumber" + column.name,
               f"std::int32_t {cls}::NcAutonumber{column.name}({key_parameters(d, skip=column)})", body)


def emit_accessors(w, d):
    cls = d.class_name
    for column in d.columns:
        flag = f"m_filter.flag[{d.enumerator(column)}] = true;"
        if column.is_blob:
            body = [f"return {d.row}.{column.name}.SetData(bytes, length);"]
        elif column.is_text:
            body = [f"tablesupport::CopyTextField({d.row}.{column.name}, {column.width}, text);", flag]
        elif column.is_datetime:
            body = [f"{d.row}.{column.name} = value;",
                    f"m_filter.{column.name}To = value;",
                    "if (keepStart == 0)",
                    f"    m_filter.{column.name}From = value;",
                    flag]
        else:
            body = [f"{d.row}.{column.name} = value;", flag]
        signature = setter_declaration(column).replace(f" Set{column.name}(", f" {cls}::Set{column.name}(", 1)
        define(w, d, "Set" + column.name, signature, body)
    for column in d.columns:
        if column.is_blob:
            define(w, d, "Get" + column.name, f"DBERR {cls}::Get{column.name}(unsigned char* buffer)",
                   [f"return tablesupport::CopyBlob({d.row}.{column.name}, buffer);"])
            define(w, d, "Get" + column.name + "Length", f"std::int32_t {cls}::Get{column.name}Length()",
                   [f"return tablesupport::BlobLength({d.row}.{column.name});"])
        elif column.is_text:
            define(w, d, "Get" + column.name, f"char* {cls}::Get{column.name}()", [f"return {d.row}.{column.name};"])
        else:
            define(w, d, "Get" + column.name, f"{column.type.ctype} {cls}::Get{column.name}() const",
                   [f"return {d.row}.{column.name};"])


def emit_queues(w, d):
    cls = d.class_name
    enum = d.column_enum
    guard = "if (column < 0 || column >= ColumnCount)", "    return;"
    define(w, d, "Include", f"void {cls}::Include({enum} column)", [*guard, "m_include[column] = true;"])
    define(w, d, "Exclude", f"void {cls}::Exclude({enum} column)", [*guard, "m_include[column] = false;"])
    define(w, d, "IncludeAll", f"void {cls}::IncludeAll()", ["for (bool& include : m_include)", "    include = true;"])
    define(w, d, "ExcludeAll", f"void {cls}::ExcludeAll()", ["for (bool& include : m_include)", "    include = false;"])
    define(w, d, "OrderBy", f"void {cls}::OrderBy({enum} column)",
           [*guard, "m_orderQueue.Add(COLUMNSPEC{column, nullptr});"])
    define(w, d, "ExternalSubset", f"void {cls}::ExternalSubset({enum} column, BaseTable* other)",
           ["if (column < 0 || column >= ColumnCount || other == nullptr)", "    return;",
            "m_subsetQueue.Add(COLUMNSPEC{column, other});"])
    define(w, d, "AddNewRows", f"DBERR {cls}::AddNewRows(const {d.row_struct}* rows, int count)", [
        "for (int index = 0; rows != nullptr && index < count; ++index) {",
        f"    {d.row} = rows[index];",
        "    DBERR result = AddNewRow();",
        "    if (result != DBERR_SUCCESS)",
        "        return result;",
        "}",
        "return DBERR_SUCCESS;"])


def validize(d):
    return [f"ValidizeTheReal({d.row}.{c.name});" for c in d.columns if c.is_real]


def emit_statement_pieces(w, d):
    cls = d.class_name
    # ValueOf: the SQL value of a non-blob column.
    w(f"SqlText {cls}::ValueOf(int column)")
    w("{")
    w("    switch (column) {")
    for column in d.non_blob:
        if column.secret:
            w(f"    case {d.enumerator(column)}: return tablesupport::SecretValue({value_of(d, column)});")
        else:
            w(f"    case {d.enumerator(column)}: return FormatValue({value_of(d, column)});")
    w("    default: return SqlText();")
    w("    }")
    w("}")
    w()

    body = []
    indicators = f"{d.row}.nIndicators" if d.block_rows else "m_indicators"
    for column in d.non_blob:
        if column.is_text:
            body.append(f"if ({indicators}[{d.enumerator(column)}] == SQL_NULL_DATA)")
            body.append(f"    std::strcpy({d.row}.{column.name}, \" \");")
            body.append(f"BaseTable::RightTrim({d.row}.{column.name});")
        elif column.is_datetime:
            body.append(f"if ({indicators}[{d.enumerator(column)}] == SQL_NULL_DATA)")
            body.append(f"    {d.row}.{column.name} = m_clearedDate;")
        else:
            body.append(f"if ({indicators}[{d.enumerator(column)}] == SQL_NULL_DATA)")
            body.append(f"    {d.row}.{column.name} = 0;")
    define(w, d, "RightTrim", f"void {cls}::RightTrim()", ["// A NULL reads as the cleared value."] + body)

    body = ["SQLUSMALLINT number = 0;"]
    for column in d.non_blob:
        e = d.enumerator(column)
        size = str(column.width + 1) if column.is_text else column.type.size
        target = f"m_row.{column.name}" if column.is_text else f"&m_row.{column.name}"
        body.append(f"m_indicators[{e}] = SQL_NO_TOTAL;")
        body.append(f"if (m_include[{e}])")
        body.append(f"    SQLBindCol(m_hstmt, ++number, {column.type.c_binding}, {target}, {size}, &m_indicators[{e}]);")
    if not d.block_rows:
        define(w, d, "BindRow", f"void {cls}::BindRow()", ["m_lengthIndicator = SQL_NO_TOTAL;"] + body)
        cut = ["switch (column) {"]
        for column in d.non_blob:
            if column.is_text:
                e = d.enumerator(column)
                cut.append(f"case {e}: return m_include[{e}] && m_indicators[{e}] > {column.width};")
        cut += ["default: return false;", "}"]
        define(w, d, "TextCut", f"bool {cls}::TextCut({d.column_enum} column) const", cut)

    define(w, d, "RowValues", f"SqlText {cls}::RowValues()", validize(d) + [
        'SqlText values("(");',
        "for (int column = 0; column < NonBlobColumnCount; ++column) {",
        "    if (column > 0)",
        '        values += ", ";',
        "    values += ValueOf(column);",
        "}",
        'values += ")";',
        "return values;"])

    define(w, d, "Columns", f"std::string {cls}::Columns()", [
        "std::string list;",
        "for (int column = 0; column < NonBlobColumnCount; ++column) {",
        "    if (!m_include[column])",
        "        continue;",
        "    if (!list.empty())",
        '        list += ", ";',
        "    list += m_columnNames[column];",
        "}",
        "return list;"])
    define(w, d, "SelectColumns", f"std::string {cls}::SelectColumns()", [
        "std::string list;",
        "for (int column = 0; column < NonBlobColumnCount; ++column) {",
        "    if (!m_include[column])",
        "        continue;",
        "    if (!list.empty())",
        '        list += ", ";',
        "    list += SelectColumn(m_columnNames[column].c_str(), m_eColumnTypes[column]);",
        "}",
        "return list;"])

    body = ['SqlText where(" WHERE ");']
    for index, column in enumerate(d.key_columns):
        prefix = '" AND " + ' if index else ""
        body.append(f"where += {prefix}m_columnNames[{d.enumerator(column)}] + \" = \";")
        body.append(f"where += ValueOf({d.enumerator(column)});")
    body.append("return where;")
    define(w, d, "WherePrimaryKey", f"SqlText {cls}::WherePrimaryKey()", body)

    body = ["SqlText conditions;",
            "auto add = [&conditions](const SqlText& condition) {",
            "    if (!conditions.IsEmpty())",
            '        conditions += " AND ";',
            "    conditions += condition;",
            "};"]
    for column in d.non_blob:
        e = d.enumerator(column)
        body.append(f"if (m_filter.flag[{e}])")
        if column.is_datetime:
            body.append(f"    add(FormatFilter(m_columnNames[{e}].c_str(), m_filter.{column.name}From, "
                        f"m_filter.{column.name}To));")
        elif column.secret:
            body.append(f"    add(m_columnNames[{e}] + \" = \" + tablesupport::SecretValue({value_of(d, column)}));")
        else:
            body.append(f"    add(FormatFilter(m_columnNames[{e}].c_str(), {value_of(d, column)}));")
    body += ["for (int index = 0; const COLUMNSPEC* entry = m_subsetQueue[index]; ++index) {",
             '    SqlText condition(m_columnNames[entry->column] + " IN ");',
             "    entry->table->SelectSubset(condition);",
             "    add(condition);",
             "}",
             'return conditions.IsEmpty() ? SqlText() : " WHERE " + conditions;']
    define(w, d, "WhereSubset", f"SqlText {cls}::WhereSubset()", body)

    define(w, d, "SelectSubset", f"void {cls}::SelectSubset(SqlText& text)", [
        "const bool known = m_selectSubsetColumn >= 0 && m_selectSubsetColumn < ColumnCount;",
        "// An unknown column leaves the name empty: the statement fails and is reported.",
        'text += "(SELECT " + (known ? m_columnNames[m_selectSubsetColumn] : std::string()) + " FROM " + m_tableName;',
        "text += WhereSubset();",
        'text += ")";'])

    desc = ' + " DESC"' if "order-desc" in d.flags else ""
    define(w, d, "OrderByClause", f"void {cls}::OrderByClause(SqlText& text)", [
        "for (int index = 0; const COLUMNSPEC* entry = m_orderQueue[index]; ++index)",
        f'    text += (index == 0 ? " ORDER BY " : ", ") + m_columnNames[entry->column]{desc};'])

    body = validize(d) + [
        "SqlText items;",
        "for (int column = 0; column < NonBlobColumnCount; ++column) {",
        f"    const bool key = column < {len(d.keys)};",
        "    if (subsetOnly ? !m_filter.flag[column] : key)",
        "        continue;",
        "    if (!items.IsEmpty())",
        '        items += ", ";',
        '    items += m_columnNames[column] + " = ";',
        "    items += ValueOf(column);",
        "}",
        "return items;"]
    define(w, d, "UpdateClause", f"SqlText {cls}::UpdateClause(int subsetOnly)", body)


def emit_blob_members(w, d):
    if not d.blobs:
        return
    cls = d.class_name
    body = []
    for column in d.blobs:
        e = d.enumerator(column)
        body += [f"if (m_include[{e}]) {{",
                 "    unsigned char* bytes = nullptr;",
                 f"    DBERR result = {d.row}.{column.name}.GetDataFromTable(bytes);",
                 "    if (result != DBERR_SUCCESS)",
                 "        return result;",
                 "}"]
    define(w, d, "GetBlobData", f"DBERR {cls}::GetBlobData()", body + ["return DBERR_SUCCESS;"])
    body = []
    for column in d.blobs:
        e = d.enumerator(column)
        body += [f"if (m_include[{e}]) {{",
                 f"    DBERR result = {d.row}.{column.name}.UpdateData(newRow);",
                 "    if (result != DBERR_SUCCESS)",
                 "        return result;",
                 "}"]
    define(w, d, "SetBlobData", f"DBERR {cls}::SetBlobData(int newRow)", body + ["return DBERR_SUCCESS;"])

    names = ", ".join(c.name for c in d.blobs)
    count = len(d.blobs)
    if d.laboratory:
        # A NULL id names no blob: each id has an indicator of its own and NULL ones are skipped.
        fetch = [
            f"SQLINTEGER blobIds[{count}] = {{}};",
            f"SQLLEN indicators[{count}] = {{}};",
            f"for (SQLUSMALLINT column = 0; column < {count}; ++column)",
            "    SQLBindCol(statement, SQLUSMALLINT(column + 1), SQL_C_SLONG, &blobIds[column], 4, &indicators[column]);",
            "while (SQL_SUCCEEDED(SQLFetch(statement))) {",
            f"    for (int column = 0; column < {count}; ++column) {{",
            "        if (indicators[column] == SQL_NULL_DATA)",
            "            continue;",
            "        DBERR result = ExecUpdate(DeleteBlobSql(blobIds[column]));",
            "        if (result != DBERR_SUCCESS) {",
            "            ReleaseStatement(statement);",
            "            return result;",
            "        }",
            "    }",
            "}"]
    else:
        fetch = [
            f"SQLINTEGER blobIds[{count}] = {{}};",
            "m_lengthIndicator = SQL_NO_TOTAL;",
            f"for (SQLUSMALLINT column = 0; column < {count}; ++column)",
            "    SQLBindCol(statement, SQLUSMALLINT(column + 1), SQL_C_SLONG, &blobIds[column], 4, &m_lengthIndicator);",
            "while (SQL_SUCCEEDED(SQLFetch(statement))) {",
            "    for (SQLINTEGER blobId : blobIds) {",
            "        DBERR result = ExecUpdate(DeleteBlobSql(blobId));",
            "        if (result != DBERR_SUCCESS) {",
            "            ReleaseStatement(statement);",
            "            return result;",
            "        }",
            "    }",
            "}"]
    define(w, d, "DeleteBlobData", f"DBERR {cls}::DeleteBlobData(SqlText& where)", [
        "// Blobs in the row's own column go with the row; only BlobTable holds chunks to delete.",
        "if (m_db.BlobsInColumn())",
        "    return DBERR_SUCCESS;",
        f'SqlText select("SELECT {names} FROM " + m_tableName);',
        "select += where;",
        "SQLHSTMT statement = AllocateStatement(m_db.ConnectionHandle());",
        "if (statement == SQL_NULL_HSTMT || ExecuteSql(statement, select, Dialect()) != SQL_SUCCESS) {",
        "    ReleaseStatement(statement);",
        "    return DBERR_QUERY_FAILED;",
        "}"] + fetch + [
        "ReleaseStatement(statement);",
        "return DBERR_SUCCESS;"])
    define(w, d, "DeleteAllBlobData", f"DBERR {cls}::DeleteAllBlobData()", [
        "SqlText where = m_archiveKey ? WhereArchiveKey(1) : SqlText();",
        "return DeleteBlobData(where);"])


def emit_row_members(w, d):
    cls = d.class_name
    body = []
    for column in d.columns:
        if column.is_blob:
            continue
        if column.is_text:
            body.append(f"std::memset({d.row}.{column.name}, 0, sizeof {d.row}.{column.name});")
            body.append(f"{d.row}.{column.name}[0] = ' ';")
        elif column.is_datetime:
            body.append(f"{d.row}.{column.name} = m_clearedDate;")
        else:
            body.append(f"{d.row}.{column.name} = 0;")
    define(w, d, "ClearRow", f"void {cls}::ClearRow()", ["// Blob columns keep what they hold."] + body)
    define(w, d, "ClearFilter", f"void {cls}::ClearFilter()", [
        "m_filter = FilterBlock{};",
        "m_orderQueue.ClearQueue();",
        "m_subsetQueue.ClearQueue();"])


def emit_create_table(w, d):
    cls = d.class_name
    body = ["std::vector<ColumnDefinition> columns;"]
    for column in d.row_columns:
        width = column.width if column.is_text else 0
        body.append(f"columns.push_back(DefineColumn(Dialect(), m_columnNames[{d.enumerator(column)}], "
                    f"{column.type.enum}, {width}));")
    body.append("return ExecUpdate(SqlText(CreateTableSql(Dialect(), m_tableName, columns, constraintStem, "
                "m_keyNames, initialK, nextK)));")
    define(w, d, "CreateTable", f"DBERR {cls}::CreateTable(int initialK, int nextK)", body)


def emit_indexes(w, d):
    cls = d.class_name
    lower = cls.lower()
    w("namespace {")
    w()
    for number, index in enumerate(d.indexes):
        columns = ", ".join(f"{d.upper}_{name}" for name in index.columns)
        w(f"constexpr int {lower}IndexColumns{number}[] = {{{columns}}};")
    w()
    w(f"constexpr TableIndex {lower}Indexes[] = {{")
    for number, index in enumerate(d.indexes):
        unique = "true" if index.unique else "false"
        w(f"    {{{cpp_string(index.name)}, {unique}, {lower}IndexColumns{number}}},")
    w("};")
    w()
    w("} // namespace")
    w()
    w(f"std::span<const TableIndex> {cls}::Indexes() const")
    w("{")
    w(f"    return {lower}Indexes;")
    w("}")
    w()
    w(f"std::string {cls}::IndexColumnName(int column) const")
    w("{")
    w("    return m_columnNames[column];")
    w("}")
    w()


# A date-time key in the comparison report: its fields, each as a number, without the fraction.
DATETIME_KEY_FORMAT = "{ts '%d-%d-%d %2d:%2d:%2d'}"
DATETIME_KEY_FIELDS = ("year", "month", "day", "hour", "minute", "second")


def key_format(d):
    def placeholder(column):
        if column.is_text:
            return "'%s'"
        if column.is_datetime:
            return DATETIME_KEY_FORMAT
        return "%d" if column.type.name == "short" else "%ld"
    return ", ".join(placeholder(c) for c in d.key_columns)


def key_format_arguments(d):
    """The values that fill key_format, for the current row."""
    arguments = []
    for column in d.key_columns:
        value = f"{d.row}.{column.name}"
        if column.is_datetime:
            arguments += [f"int({value}.{field})" for field in DATETIME_KEY_FIELDS]
        else:
            arguments.append(value)
    return ", ".join(arguments)


def emit_compare(w, d):
    cls = d.class_name
    keys = ", ".join(f"{d.row}.{c.name}" for c in d.key_columns)
    placeholders = key_format(d)
    printed = key_format_arguments(d)
    body = ["if (file == nullptr)",
            "    return;",
            f"std::unique_ptr<{cls}> second;",
            "try {",
            f"    second = std::make_unique<{cls}>(other);",
            "} catch (const std::bad_alloc&) {",
            "    return;",
            "}",
            f'tablesupport::Write(file, "********* {d.report_title or cls} *********\\n");',
            "for (DBERR read = GetAllRows(0); read == DBERR_SUCCESS; read = GetNextRow()) {",
            f'    tablesupport::Write(file, platform::Format("Row {placeholders} --------------------------------\\n", {printed}));',
            f"    if (second->GetRow({keys}) != DBERR_SUCCESS) {{",
            f'        tablesupport::Write(file, platform::Format("%s({placeholders}) Row Not Exist.\\n", m_tableName, {printed}));',
            "        continue;",
            "    }"]
    for column in d.row_columns:
        if column.is_key:
            continue
        name = cpp_string(column.name)
        mine, theirs = f"{d.row}.{column.name}", f"second->{d.row}.{column.name}"
        if column.is_blob:
            body.append(f"    tablesupport::CompareBlob(file, {name}, {mine}, {theirs});")
        elif column.secret:
            body.append(f"    tablesupport::CompareSecretColumn(file, {name}, {mine}, {theirs});")
        elif column.is_real and d.laboratory:
            body.append(f"    tablesupport::CompareRealColumn(file, {name}, double({mine}), double({theirs}));")
        elif column.type.name == "float":
            body.append(f"    tablesupport::CompareColumn(file, {name}, double({mine}), double({theirs}));")
        else:
            body.append(f"    tablesupport::CompareColumn(file, {name}, {mine}, {theirs});")
    body.append("}")
    define(w, d, "CompareTable", f"void {cls}::CompareTable(DbConnection& other, std::FILE* file)", body,
           standard=f"void {cls}::StandardCompareTable(DbConnection& other, std::FILE* file)")


def emit_archives(w, d):
    cls = d.class_name
    body = ["if (archive.IsStoring()) {"]
    for column in d.row_columns:
        e = d.enumerator(column)
        line = f"SerializeColumn(archive, ColumnPointer({e}), {column.type.enum}, TextCapacity({e}));"
        if column.is_key:
            body.append(f"    if (withKey != 0)")
            body.append(f"        {line}")
        else:
            body.append(f"    {line}")
    body.append("    return;")
    body.append("}")
    for column in d.row_columns:
        e = d.enumerator(column)
        indent = "    " if column.is_key else ""
        if column.is_key:
            body.append("if (withKey != 0) {" if column.is_text else "if (withKey != 0)")
        if column.is_text:
            # Loaded texts go through the setter: cut to the width, filter flag set.
            body.append(f"{indent}std::string {column.name}Text;")
            body.append(f"{indent}archive >> {column.name}Text;")
            body.append(f"{indent}Set{column.name}({column.name}Text.c_str());")
            if column.is_key:
                body.append("}")
        else:
            body.append(f"{indent}SerializeColumn(archive, ColumnPointer({e}), {column.type.enum}, 0);")
    define(w, d, "Serialize", f"void {cls}::Serialize(platform::Archive& archive, int withKey)", body,
           standard=f"void {cls}::StandardSerialize(platform::Archive& archive, int withKey)")

    # The main pattern keeps the name it read even when it refuses the description, and starts the
    # new description before reading its columns; the laboratory pattern reads the description
    # aside and replaces the stored one only when the whole description was read.
    stored = "described" if d.laboratory else "m_storedSchema"
    body = [
        "if (archive.IsStoring()) {",
        "    archive << std::string_view(m_tableName) << std::int32_t(ColumnCount);",
        "    for (int column = 0; column < ColumnCount; ++column)",
        "        archive << std::string_view(m_columnNames[column]) << std::int32_t(m_eColumnTypes[column]);",
        "    return true;",
        "}",
        "std::string storedName;",
        "archive >> storedName;",
    ] + ([] if d.laboratory else ["m_storedSchema.tableName = storedName;"]) + [
        "if (storedName != m_tableName)",
        "    return false;",
        "std::int32_t count = 0;",
        "archive >> count;",
        "// Every stored column takes at least 5 bytes: a count beyond that is a damaged archive.",
        "if (count < 0 || std::uint64_t(count) * 5 > archive.GetBytesRemaining())",
        "    throw platform::ArchiveException(platform::ArchiveException::endOfFile);",
        ("StoredSchema described{0, storedName, {}, {}, {}, {}};" if d.laboratory else
         "m_storedSchema = StoredSchema{0, storedName, {}, {}, {}, {}};"),
        "for (std::int32_t index = 0; index < count; ++index) {",
        "    std::string name;",
        "    std::int32_t type = 0;",
        "    archive >> name >> type;",
        "    if (type < 0 || type >= DbDataTypeCount)",
        "        throw platform::ArchiveException(platform::ArchiveException::badSchema);",
        "    void* target = m_scratch[type];",
        "    int capacity = type == DBTYPE_TEXT ? int(sizeof m_scratchText) : 0;",
        "    for (int column = 0; column < ColumnCount; ++column) {",
        "        if (name == m_columnNames[column] && type == m_eColumnTypes[column]) {",
        "            target = m_columnPointers[column];",
        "            capacity = TextCapacity(column);",
        "        }",
        "    }",
        f"    {stored}.columnNames.push_back(name);",
        f"    {stored}.columnTypes.push_back(DBDATATYPE(type));",
        f"    {stored}.targets.push_back(target);",
        f"    {stored}.targetCapacities.push_back(capacity);",
        "}",
        f"{stored}.columnCount = count;",
    ] + (["m_storedSchema = std::move(described);"] if d.laboratory else []) + [
        "return true;"]
    define(w, d, "SerializeSchemaDescription", f"bool {cls}::SerializeSchemaDescription(platform::Archive& archive)",
           body, standard=f"bool {cls}::StandardSerializeSchemaDescription(platform::Archive& archive)")

    body = [
        "if (archive.IsStoring()) {",
        "    for (int column = 0; column < ColumnCount; ++column) {",
        "        DBERR result = SerializeColumn(archive, ColumnPointer(column), m_eColumnTypes[column],",
        "                                       TextCapacity(column));",
        "        if (result != DBERR_SUCCESS)",
        "            return result;",
        "    }",
        "    return DBERR_SUCCESS;",
        "}",
        "ClearRow();",
        "for (int index = 0; index < m_storedSchema.columnCount; ++index) {",
        "    const std::size_t at = std::size_t(index);",
        "    void* target = m_storedSchema.targets[at];",
    ] + ([
        "    // Targets in the block's first row move to the current row; scratch values stay.",
        "    char* first = reinterpret_cast<char*>(&m_Rows[0]);",
        "    char* place = static_cast<char*>(target);",
        "    if (place >= first && place < first + sizeof m_Rows[0])",
        f"        target = place + m_nCurrentRow * sizeof({d.row_struct});",
    ] if d.block_rows else []) + [
        "    DBERR result = SerializeColumn(archive, target, m_storedSchema.columnTypes[at],",
        "                                   m_storedSchema.targetCapacities[at]);",
        "    if (result != DBERR_SUCCESS)",
        "        return result;",
        "}",
        "return DBERR_SUCCESS;"]
    define(w, d, "SchemaConformingSerialize", f"DBERR {cls}::SchemaConformingSerialize(platform::Archive& archive)",
           body, standard=f"DBERR {cls}::StandardSchemaConformingSerialize(platform::Archive& archive)")


def emit_seeds(w, d):
    cls = d.class_name
    body = ["SaveTransaction transaction(m_db.ConnectionHandle());"]
    for _, values in d.seeds:
        body.append("ClearRow();")
        for column, value in zip(d.columns, values):
            kind = column.type.name
            if kind in ("short", "long"):
                body.append(f"Set{column.name}({column.type.ctype}({value}));")
            elif kind == "float":
                body.append(f"Set{column.name}({value}f);" if re.search(r"[.eE]", value) else
                            f"Set{column.name}(float({value}));")
            elif kind == "double":
                body.append(f"Set{column.name}({value});" if re.search(r"[.eE]", value) else
                            f"Set{column.name}(double({value}));")
            elif kind == "datetime":
                y, mo, da, h, mi, s = value
                body.append(f"Set{column.name}(tagTIMESTAMP_STRUCT{{{y}, {mo}, {da}, {h}, {mi}, {s}, 0}}, 0);")
            elif kind == "text":
                body.append(f"Set{column.name}({cpp_string(value)});")
            else:
                if value:
                    body.append(f"if (DBERR result = Set{column.name}(reinterpret_cast<const unsigned char*>("
                                f"{cpp_string(value)}), {len(value)}); result != DBERR_SUCCESS)")
                else:
                    body.append(f"if (DBERR result = Set{column.name}(nullptr, 0); result != DBERR_SUCCESS)")
                body.append("    return result;")
        body += ["if (DBERR result = AddNewRow(); result != DBERR_SUCCESS) {",
                 "    ClearFilter();",
                 "    return result;",
                 "}"]
    body += ["ClearFilter();",
             "return transaction.Commit() ? DBERR_SUCCESS : DBERR_UPDATE_FAILED;"]
    define(w, d, "InsertSeedRows", f"DBERR {cls}::InsertSeedRows()", body)


# ---------------------------------------------------------------------------------------------


def write_if_changed(path, text):
    try:
        with open(path, encoding="utf-8") as handle:
            if handle.read() == text:
                os.utime(path, None)
                return
    except OSError:
        pass
    temporary = path + ".tmp"
    with open(temporary, "w", encoding="utf-8", newline="\n") as handle:
        handle.write(text)
    os.replace(temporary, path)


def source_name(path):
    """The definition's path from the repository root when it lies inside it."""
    absolute = os.path.abspath(path)
    marker = os.sep + "src" + os.sep
    at = absolute.rfind(marker)
    return absolute[at + 1:] if at >= 0 else os.path.basename(path)


def main(argv):
    parser = argparse.ArgumentParser(description="Generate table classes from table definitions.")
    parser.add_argument("--library", required=True, help="the table library (default schema name)")
    parser.add_argument("--output-dir", help="where <Class>.h and <Class>.cpp are written")
    parser.add_argument("--check", action="store_true", help="only check the definitions")
    parser.add_argument("definitions", nargs="+")
    options = parser.parse_args(argv)
    if not options.check and not options.output_dir:
        parser.error("--output-dir is required unless --check is given")
    if not IDENTIFIER.match(options.library):
        parser.error(f"library name '{options.library}' is not a plain name")

    failed = False
    for path in options.definitions:
        try:
            definition = parse(path, options.library)
        except DefinitionError as error:
            print(error, file=sys.stderr)
            failed = True
            continue
        if options.check:
            continue
        name = source_name(path)
        os.makedirs(options.output_dir, exist_ok=True)
        base = os.path.join(options.output_dir, definition.class_name)
        write_if_changed(base + ".h", emit_header(definition, name))
        write_if_changed(base + ".cpp", emit_source(definition, name))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
