# Reference for the best-model search: every subset of the interactions model
# of study a of tests/stats/data/regress_reference.json (the 2^3 with two
# replications and three centre runs), fitted by R's leaps package.
# search_a.csv holds the coded columns A, B, C, A x B, A x C, B x C and the
# observations as single-precision numbers. Run by hand from this folder:
#   Rscript leaps_search.R > leaps_search_a.txt
# Each line: the terms, the residual sum of squares and Mallows' Cp.
library(leaps)
d <- read.csv("search_a.csv")
s <- summary(regsubsets(y ~ ., data = d, nbest = 20))
w <- s$which[, -1]
for (i in seq_len(nrow(w))) {
  cat(paste(colnames(w)[w[i, ]], collapse = " "), sprintf("%.10g", s$rss[i]),
      sprintf("%.10g", s$cp[i]), "\n", sep = "|")
}
