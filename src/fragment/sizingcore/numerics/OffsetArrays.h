#pragma once
// Numeric arrays indexed over a range the caller chooses (for example 1..n): each allocation
// routine returns a pointer valid exactly for the requested bounds (vectors) or a table of row
// pointers (matrices, tensors), and is released by its partner with the same bounds. Matrix
// rows lie one after another in a single data block. A block that cannot be allocated (bounds
// that give a negative size included) goes to numeric_error, which throws NumericError with the
// routine's message, so no routine ever returns without its array.
#include <cstdint>

[[noreturn]] void numeric_error(const char* text);

float* vector(std::int32_t nl, std::int32_t nh);
std::int32_t* ivector(std::int32_t nl, std::int32_t nh);
unsigned char* cvector(std::int32_t nl, std::int32_t nh);
std::int32_t* lvector(std::int32_t nl, std::int32_t nh);
double* dvector(std::int32_t nl, std::int32_t nh);
float** matrix(std::int32_t nrl, std::int32_t nrh, std::int32_t ncl, std::int32_t nch);
double** dmatrix(std::int32_t nrl, std::int32_t nrh, std::int32_t ncl, std::int32_t nch);
std::int32_t** imatrix(std::int32_t nrl, std::int32_t nrh, std::int32_t ncl, std::int32_t nch);
// Row newrl + k points into row oldrl + k of a, shifted so that new column newcl is old column
// oldcl; no data is copied. oldch is not used.
float** submatrix(float** a, std::int32_t oldrl, std::int32_t oldrh, std::int32_t oldcl,
                  std::int32_t oldch, std::int32_t newrl, std::int32_t newcl);
// Row pointers over a contiguous block of floats stored row by row.
float** convert_matrix(float* a, std::int32_t nrl, std::int32_t nrh, std::int32_t ncl,
                       std::int32_t nch);
float*** f3tensor(std::int32_t nrl, std::int32_t nrh, std::int32_t ncl, std::int32_t nch,
                  std::int32_t ndl, std::int32_t ndh);

void free_vector(float* v, std::int32_t nl, std::int32_t nh);
void free_ivector(std::int32_t* v, std::int32_t nl, std::int32_t nh);
void free_cvector(unsigned char* v, std::int32_t nl, std::int32_t nh);
void free_lvector(std::int32_t* v, std::int32_t nl, std::int32_t nh);
void free_dvector(double* v, std::int32_t nl, std::int32_t nh);
void free_matrix(float** m, std::int32_t nrl, std::int32_t nrh, std::int32_t ncl, std::int32_t nch);
void free_dmatrix(double** m, std::int32_t nrl, std::int32_t nrh, std::int32_t ncl,
                  std::int32_t nch);
void free_imatrix(std::int32_t** m, std::int32_t nrl, std::int32_t nrh, std::int32_t ncl,
                  std::int32_t nch);
void free_submatrix(float** b, std::int32_t nrl, std::int32_t nrh, std::int32_t ncl,
                    std::int32_t nch);
void free_convert_matrix(float** b, std::int32_t nrl, std::int32_t nrh, std::int32_t ncl,
                         std::int32_t nch);
void free_f3tensor(float*** t, std::int32_t nrl, std::int32_t nrh, std::int32_t ncl,
                   std::int32_t nch, std::int32_t ndl, std::int32_t ndh);
