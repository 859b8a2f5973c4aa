"""Optimal global alignment scores from Biopython's PairwiseAligner, the aligner's test peer.

Each input line: free-leading free-trailing ins-open ins-extend del-open del-extend
ins-end-open ins-end-extend del-end-open del-end-extend first second (scores in tenths; a gap of
k steps costs open + k x extend; an insertion is a base of the second sequence against a gap).
Each output line: the optimal score as an integer.
"""
import sys

from Bio import Align
from Bio.Align import substitution_matrices

LETTERS = "ACGTRYKMSWBDHVN"
BITS = dict(A=1, C=2, G=4, T=8, R=5, Y=10, K=12, M=3, S=6, W=9, B=14, D=13, H=11, V=7, N=15)


def scoring_matrix(match, mismatch):
    matrix = substitution_matrices.Array(alphabet=LETTERS, dims=2)
    for a in LETTERS:
        for b in LETTERS:
            if a == "N" or b == "N":
                matrix[a, b] = 0
            else:
                matrix[a, b] = match if BITS[a] & BITS[b] else mismatch
    return matrix


def aligner_for(values):
    free_lead, free_trail, io, ie, do, de, ieo, iee, deo, dee = values
    aligner = Align.PairwiseAligner()
    aligner.mode = "global"
    aligner.substitution_matrix = scoring_matrix(10, -20)
    # Target = first sequence: its gaps are insertions; query gaps are deletions.
    aligner.target_internal_open_gap_score = io + ie
    aligner.target_internal_extend_gap_score = ie
    aligner.query_internal_open_gap_score = do + de
    aligner.query_internal_extend_gap_score = de
    lead_t = (0, 0) if free_lead else (ieo + iee, iee)
    trail_t = (0, 0) if free_trail else (ieo + iee, iee)
    lead_q = (0, 0) if free_lead else (deo + dee, dee)
    trail_q = (0, 0) if free_trail else (deo + dee, dee)
    aligner.target_left_open_gap_score, aligner.target_left_extend_gap_score = lead_t
    aligner.target_right_open_gap_score, aligner.target_right_extend_gap_score = trail_t
    aligner.query_left_open_gap_score, aligner.query_left_extend_gap_score = lead_q
    aligner.query_right_open_gap_score, aligner.query_right_extend_gap_score = trail_q
    return aligner


def main():
    with open(sys.argv[1]) as cases, open(sys.argv[2], "w") as out:
        for line in cases:
            fields = line.split()
            if len(fields) != 12:
                continue
            aligner = aligner_for([int(value) for value in fields[:10]])
            score = aligner.score(fields[10], fields[11])
            out.write("%d\n" % round(score))


if __name__ == "__main__":
    main()
