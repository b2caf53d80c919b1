lemma range: "!!p Interval_Range_next. p : {p..Interval_Range_next} | {p..Interval_Range_next} = {}" by auto
