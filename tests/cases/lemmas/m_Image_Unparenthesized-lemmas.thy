lemma empty_image: "!!Image_Unparenthesized_R Image_Unparenthesized_S Image_Unparenthesized_T. (ALL a b. (a, b) : Image_Unparenthesized_S --> a ~: Image_Unparenthesized_T) ==> Image_Unparenthesized_R `` Image_Unparenthesized_S `` Image_Unparenthesized_T = {}"
  by blast
