#pragma once
// A file path held both whole and split into drive, directory, base name and extension, in the
// fixed-size buffers of the path functions (full path at most 259 characters, components at
// most 255). The two views are kept consistent: setting a component rebuilds the full path and
// re-splits it; setting the full path splits it and rebuilds it. Longer texts are cut.
//
// Splitting: the drive is a leading letter and colon; the directory runs up to and including the
// last backslash or slash; the extension runs from the last dot after that (dot included).
// Joining: drive, directory (a backslash added unless it ends with one or with a slash), base
// name, then the extension with a dot put in front when it has none.
#include <cstddef>

#include "platform/base/WinTypes.h"

namespace file_path_detail {

inline constexpr std::size_t FullSize = 260;
inline constexpr std::size_t DriveSize = 3;
inline constexpr std::size_t ComponentSize = 256;

struct Parts {
    char full[FullSize] = {};
    char drive[DriveSize] = {};
    char dir[ComponentSize] = {};
    char base[ComponentSize] = {};
    char ext[ComponentSize] = {};

    void SetFull(const char* path);
    void Reset();
    // Components into the full path, then (unless noResplit) the full path back into components.
    void Merge(BOOL noResplit);
    // The full path into components, then (unless noRejoin) the components back into the path.
    void Split(BOOL noRejoin);
};

// Copies at most capacity - 1 characters of the text (null is empty) into the field.
void CopyComponent(char* field, std::size_t capacity, const char* text);

// What both path classes do; `Derived` is the class the setters return.
template <class Derived>
class PathBase {
public:
    Derived& SetFullpath(const char* path)
    {
        m_parts.SetFull(path);
        m_parts.Split(FALSE);
        return Self();
    }
    Derived& SetDrive(const char* drive) { return SetComponent(m_parts.drive, sizeof m_parts.drive, drive); }
    Derived& SetDir(const char* dir) { return SetComponent(m_parts.dir, sizeof m_parts.dir, dir); }
    Derived& SetExt(const char* ext) { return SetComponent(m_parts.ext, sizeof m_parts.ext, ext); }
    Derived& Reset()
    {
        m_parts.Reset();
        return Self();
    }

    const char* GetFullpath() const { return m_parts.full; }
    operator const char*() const { return m_parts.full; }
    const char* GetDrive() const { return m_parts.drive; }
    const char* GetDir() const { return m_parts.dir; }
    const char* GetBasename() const { return m_parts.base; }
    const char* GetExt() const { return m_parts.ext; }

    void merge(BOOL noResplit) { m_parts.Merge(noResplit); }
    void split(BOOL noRejoin) { m_parts.Split(noRejoin); }

protected:
    explicit PathBase(const char* path)
    {
        m_parts.SetFull(path);
        m_parts.Split(FALSE);
    }

    Derived& Self() { return static_cast<Derived&>(*this); }
    Derived& SetComponent(char* field, std::size_t capacity, const char* text)
    {
        CopyComponent(field, capacity, text);
        m_parts.Merge(FALSE);
        return Self();
    }

    Parts m_parts;
};

} // namespace file_path_detail

class CtFilePath : public file_path_detail::PathBase<CtFilePath> {
public:
    explicit CtFilePath(const char* path = nullptr) : PathBase(path) {}

    // With `makeLegal` the characters that file names may not hold become underscores.
    CtFilePath& SetBasename(const char* basename, BOOL makeLegal = FALSE);
    CtFilePath& ReplaceIllegalBasenameCharacters();
};

class CxFilePath : public file_path_detail::PathBase<CxFilePath> {
public:
    explicit CxFilePath(const char* path = nullptr) : PathBase(path) {}

    CxFilePath& SetBasename(const char* basename) { return SetComponent(m_parts.base, sizeof m_parts.base, basename); }
};
