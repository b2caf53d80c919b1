lemma two_values: "!!a b c. ([|(a~=b);
(c~=a)|] ==>
    ((c=b) & ((a & a) = a)))" by auto
