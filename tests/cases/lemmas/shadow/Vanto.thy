(* A theory of the name Vanto that is not Vanto's. *)
theory Vanto imports Main begin end
