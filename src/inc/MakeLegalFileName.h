#pragma once
// Makes a text usable as a file name on every file system the suite writes to: each character
// that Windows refuses in names (\ / : * ? " < > |) becomes an underscore; all others stay.
inline void MakeLegalFileName(char* name)
{
    if (name == nullptr) {
        return;
    }
    for (char* c = name; *c != '\0'; ++c) {
        switch (*c) {
        case '\\':
        case '/':
        case ':':
        case '*':
        case '?':
        case '"':
        case '<':
        case '>':
        case '|':
            *c = '_';
            break;
        default:
            break;
        }
    }
}
