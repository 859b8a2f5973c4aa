#include "fragment/sizingcore/numerics/OffsetArrays.h"

#include <cstdlib>
#include <limits>

#include "fragment/sizingcore/numerics/NumericError.h"

// Pointers are offset through integers: the returned pointer may lie outside its block (it is
// only ever indexed within the requested bounds), which pointer arithmetic may not express.
namespace {

// One spare element beyond the range, so that an empty range (nh = nl - 1) still has a block.
constexpr std::int64_t Spare = 1;

template <class T>
T* Allocate(std::int64_t count, const char* message)
{
    if (count < 1 || static_cast<std::uint64_t>(count) >
                         std::numeric_limits<std::size_t>::max() / 2 / sizeof(T))
        numeric_error(message);
    void* block = std::malloc(static_cast<std::size_t>(count) * sizeof(T));
    if (block == nullptr)
        numeric_error(message);
    return static_cast<T*>(block);
}

template <class T>
T* Offset(T* pointer, std::int64_t elements)
{
    return reinterpret_cast<T*>(reinterpret_cast<std::intptr_t>(pointer) +
                                static_cast<std::intptr_t>(elements * std::int64_t(sizeof(T))));
}

// The pointer through which index `lower` reaches the element after the block's spare one.
template <class T>
T* Shift(T* block, std::int64_t lower)
{
    return Offset(block, Spare - lower);
}

template <class T>
T* Unshift(T* shifted, std::int64_t lower)
{
    return Offset(shifted, lower - Spare);
}

template <class T>
T* OffsetVector(std::int32_t nl, std::int32_t nh, const char* message)
{
    return Shift(Allocate<T>(std::int64_t(nh) - nl + 1 + Spare, message), nl);
}

template <class T>
void FreeOffsetVector(T* v, std::int32_t nl)
{
    std::free(Unshift(v, nl));
}

template <class T>
T** OffsetMatrix(std::int32_t nrl, std::int32_t nrh, std::int32_t ncl, std::int32_t nch)
{
    const std::int64_t rows = std::int64_t(nrh) - nrl + 1;
    const std::int64_t columns = std::int64_t(nch) - ncl + 1;
    if (rows < 0)
        numeric_error("allocation failure 1 in matrix()");
    // One more row pointer than rows, so that even an empty matrix keeps its data block reachable
    // for the release.
    T** m = Shift(Allocate<T*>(rows + Spare + 1, "allocation failure 1 in matrix()"), nrl);
    T* data;
    try {
        data = Allocate<T>(rows * columns + Spare, "allocation failure 2 in matrix()");
    } catch (...) {
        FreeOffsetVector(m, nrl);
        throw;
    }
    m[nrl] = Shift(data, ncl);
    for (std::int64_t r = 1; r < rows; ++r)
        m[nrl + r] = Shift(data + r * columns, ncl);
    return m;
}

template <class T>
void FreeOffsetMatrix(T** m, std::int32_t nrl, std::int32_t ncl)
{
    std::free(Unshift(m[nrl], ncl));
    FreeOffsetVector(m, nrl);
}

} // namespace

void numeric_error(const char* text)
{
    throw NumericError(text);
}

float* vector(std::int32_t nl, std::int32_t nh)
{
    return OffsetVector<float>(nl, nh, "allocation failure in vector()");
}

std::int32_t* ivector(std::int32_t nl, std::int32_t nh)
{
    return OffsetVector<std::int32_t>(nl, nh, "allocation failure in ivector()");
}

unsigned char* cvector(std::int32_t nl, std::int32_t nh)
{
    return OffsetVector<unsigned char>(nl, nh, "allocation failure in cvector()");
}

std::int32_t* lvector(std::int32_t nl, std::int32_t nh)
{
    return OffsetVector<std::int32_t>(nl, nh, "allocation failure in lvector()");
}

double* dvector(std::int32_t nl, std::int32_t nh)
{
    return OffsetVector<double>(nl, nh, "allocation failure in dvector()");
}

float** matrix(std::int32_t nrl, std::int32_t nrh, std::int32_t ncl, std::int32_t nch)
{
    return OffsetMatrix<float>(nrl, nrh, ncl, nch);
}

double** dmatrix(std::int32_t nrl, std::int32_t nrh, std::int32_t ncl, std::int32_t nch)
{
    return OffsetMatrix<double>(nrl, nrh, ncl, nch);
}

std::int32_t** imatrix(std::int32_t nrl, std::int32_t nrh, std::int32_t ncl, std::int32_t nch)
{
    return OffsetMatrix<std::int32_t>(nrl, nrh, ncl, nch);
}

float** submatrix(float** a, std::int32_t oldrl, std::int32_t oldrh, std::int32_t oldcl,
                  std::int32_t /*oldch*/, std::int32_t newrl, std::int32_t newcl)
{
    const std::int64_t rows = std::int64_t(oldrh) - oldrl + 1;
    float** m = Shift(Allocate<float*>(rows + Spare, "allocation failure in submatrix()"), newrl);
    const std::int64_t shift = std::int64_t(oldcl) - newcl;
    for (std::int64_t r = 0; r < rows; ++r)
        m[newrl + r] = Offset(a[oldrl + r], shift);
    return m;
}

float** convert_matrix(float* a, std::int32_t nrl, std::int32_t nrh, std::int32_t ncl,
                       std::int32_t nch)
{
    const std::int64_t rows = std::int64_t(nrh) - nrl + 1;
    const std::int64_t columns = std::int64_t(nch) - ncl + 1;
    float** m =
        Shift(Allocate<float*>(rows + Spare, "allocation failure in convert_matrix()"), nrl);
    for (std::int64_t r = 0; r < rows; ++r)
        m[nrl + r] = Offset(a + r * columns, -std::int64_t(ncl));
    return m;
}

float*** f3tensor(std::int32_t nrl, std::int32_t nrh, std::int32_t ncl, std::int32_t nch,
                  std::int32_t ndl, std::int32_t ndh)
{
    const std::int64_t rows = std::int64_t(nrh) - nrl + 1;
    const std::int64_t columns = std::int64_t(nch) - ncl + 1;
    const std::int64_t depths = std::int64_t(ndh) - ndl + 1;
    if (rows < 0)
        numeric_error("allocation failure 1 in f3tensor()");
    // As for matrices, the first row and column pointers exist even when the tensor is empty.
    float*** t =
        Shift(Allocate<float**>(rows + Spare + 1, "allocation failure 1 in f3tensor()"), nrl);
    float** columnBlock = nullptr;
    float* data = nullptr;
    try {
        columnBlock =
            Allocate<float*>(rows * columns + Spare + 1, "allocation failure 2 in f3tensor()");
        data = Allocate<float>(rows * columns * depths + Spare, "allocation failure 3 in f3tensor()");
    } catch (...) {
        std::free(columnBlock);
        FreeOffsetVector(t, nrl);
        throw;
    }
    t[nrl] = Shift(columnBlock, ncl);
    t[nrl][ncl] = Shift(data, ndl);
    for (std::int64_t r = 0; r < rows; ++r) {
        t[nrl + r] = Shift(columnBlock + r * columns, ncl);
        for (std::int64_t c = 0; c < columns; ++c)
            t[nrl + r][ncl + c] = Shift(data + (r * columns + c) * depths, ndl);
    }
    return t;
}

void free_vector(float* v, std::int32_t nl, std::int32_t)
{
    FreeOffsetVector(v, nl);
}

void free_ivector(std::int32_t* v, std::int32_t nl, std::int32_t)
{
    FreeOffsetVector(v, nl);
}

void free_cvector(unsigned char* v, std::int32_t nl, std::int32_t)
{
    FreeOffsetVector(v, nl);
}

void free_lvector(std::int32_t* v, std::int32_t nl, std::int32_t)
{
    FreeOffsetVector(v, nl);
}

void free_dvector(double* v, std::int32_t nl, std::int32_t)
{
    FreeOffsetVector(v, nl);
}

void free_matrix(float** m, std::int32_t nrl, std::int32_t, std::int32_t ncl, std::int32_t)
{
    FreeOffsetMatrix(m, nrl, ncl);
}

void free_dmatrix(double** m, std::int32_t nrl, std::int32_t, std::int32_t ncl, std::int32_t)
{
    FreeOffsetMatrix(m, nrl, ncl);
}

void free_imatrix(std::int32_t** m, std::int32_t nrl, std::int32_t, std::int32_t ncl,
                  std::int32_t)
{
    FreeOffsetMatrix(m, nrl, ncl);
}

void free_submatrix(float** b, std::int32_t nrl, std::int32_t, std::int32_t, std::int32_t)
{
    FreeOffsetVector(b, nrl);
}

void free_convert_matrix(float** b, std::int32_t nrl, std::int32_t, std::int32_t, std::int32_t)
{
    FreeOffsetVector(b, nrl);
}

void free_f3tensor(float*** t, std::int32_t nrl, std::int32_t, std::int32_t ncl, std::int32_t,
                   std::int32_t ndl, std::int32_t)
{
    std::free(Unshift(t[nrl][ncl], ndl));
    std::free(Unshift(t[nrl], ncl));
    FreeOffsetVector(t, nrl);
}
