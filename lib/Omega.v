(* Scripts and pending files import Omega, which Coq no longer ships; Vanto.v loads lia instead. *)
